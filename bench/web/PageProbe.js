// What the benchmark reads off a page, recorded inside it from its first script on: the timestamp of every
// animation frame, and at each line an automation `dump` prints, the time, the number of frames so far and the
// size of the wasm heap; a trace of the page marks each dump with a TimeStamp event named "starwindow-dump".
'use strict';

const RECORDER = `(() => {
  const frames = [];
  const dumps = [];
  window.starwindowProbe = { frames, dumps };
  const frame = (t) => { frames.push(t); requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
  const log = console.log;
  console.log = function (...args) {
    const line = args[0];
    if (typeof line === 'string' && line.startsWith('{"')) {
      const t = performance.now();
      const at = line.lastIndexOf('"scene":"') + 9;  // the dump's keys are sorted: the scene comes last
      const scene = line.slice(at, line.indexOf('"', at));
      dumps.push({ t, frames: frames.length, heap: window.wasmMemory ? wasmMemory.buffer.byteLength : 0, scene });
      console.timeStamp('starwindow-dump');
    }
    return log.apply(this, args);
  };
})();`;

// Records on every document the page loads from now on.
async function probe(page) {
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: RECORDER });
}

// What the page's document has recorded: { frames: [ms], dumps: [{ t, frames, heap, scene }] }.
function recorded(page) {
  return page.evaluate('window.starwindowProbe');
}

module.exports = { probe, recorded };
