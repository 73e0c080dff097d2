// A link to a published firework (?firework=PLAYER_ID): past the title's greeting the game plays that firework,
// with its author; a link to a player who has no firework (any more) keeps the title and says the firework is gone.
'use strict';

const assert = require('node:assert/strict');
const { find, runScript, siteTest } = require('./Site.js');

// A saved-stage record: its name, a stock of one red seed, a field with the middle cell red, its message.
function record(name, message) {
  const cells = [];
  for (let x = 0; x < 11; ++x) {
    for (let y = 0; y < 11; ++y) cells.push(x < 11 - Math.abs(y - 5) ? (x === 5 && y === 5 ? 1 : 0) : -1);
  }
  return [name, 1, 0, 0, 0, ...cells, message].join(',');
}

async function call(site, path, body, ticket) {
  const headers = { 'Content-Type': 'application/json' };
  if (ticket) headers.Authorization = 'Bearer ' + ticket;
  const r = await fetch(site.url + path, { method: 'POST', headers, body: JSON.stringify(body) });
  assert.equal(r.status, 200, path + ': ' + (await r.clone().text()));
  return r.json();
}

// Publishes a firework as a new player, as the game does; the player's ID.
async function publish(site, name, author, message) {
  const login = await call(site, 'v1/login/custom-id', { custom_id: 'link-test-' + Date.now(), create_account: true });
  await call(site, 'v1/publish', { data: { PlayerData: record(name, message), Name: author }, permission: 'public',
                                   statistics: [{ name: 'UserData', value: 0 }] }, login.session_ticket);
  return login.player_id;
}

const GREETING = ['wait 2', 'tapat 0 400', 'wait 4', 'dump', 'quit'];

siteTest(async ({ site, browser }) => {
  const playerId = await publish(site, 'ほしのはな', 'Akari', 'また遊んでね');
  const page = await browser.newPage();
  await page.viewport(1280, 720);

  const [played] = await runScript(page, site.script('link.txt', GREETING) + '&firework=' + playerId);
  assert.equal(played.scene, 'GameMain', 'the linked firework plays');
  const shown = played.objects.filter((o) => o.active && o.text !== undefined).map((o) => o.text).join(' | ');
  assert.match(shown, /Akari/, 'with its author: ' + shown);
  assert.match(shown, /ほしのはな/, 'and its name');

  const [gone] = await runScript(page, site.script('gone.txt', GREETING) + '&firework=0123456789abcdef');
  assert.equal(gone.scene, 'Title', 'a link to no firework keeps the title');
  const texts = gone.objects.filter((o) => o.active && o.text !== undefined).map((o) => o.text);
  assert.ok(texts.includes('这个烟花已经不存在了'), 'and says the firework is gone: ' + texts.join(' | '));
  assert.equal(find(gone, 'minnanoHanabi').active, false);
  console.log('a firework link plays the firework after the greeting; a link to none says it is gone');
});
