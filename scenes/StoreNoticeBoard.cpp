/*
 * Builds the board for passing news on a canvas of its own, hidden at first, and returns the
 * StoreNotice that holds it and its label; that component sits on the canvas, which stays active
 * while the board is switched off.
 */
#include "scenes/StoreNoticeBoard.h"

#include "data/StoreNotice.h"
#include "scenes/Build.h"
#include "scenes/PopNotice.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

constexpr int kAboveEverything = 100;
constexpr float kHoldSeconds = 6;

}  // namespace

StoreNotice& AddStoreNotice(engine::Scene& scene, engine::Vec2 centre, float width) {
  engine::Object& canvas = AddCanvas(scene, "StoreNoticeCanvas", kAboveEverything);
  // Above the menus, under nothing the player needs; it takes no presses.
  auto& board = AddImage(canvas, "storeNotice", centre, {width, 150}, "ui/panel");
  board.raycastTarget = false;
  board.object().AddComponent<engine::CanvasGroup>();
  board.object().AddComponent<PopNotice>().hold = kHoldSeconds;
  // 80 narrower than the board, so the default 1500 leaves 1420 for the text.
  auto& line = AddLabel(board.object(), "storeNoticeText", {0, 0}, {width - 80, 130}, "", 34, palette::kText);
  line.raycastTarget = false;
  board.object().SetActive(false);
  auto& notice = canvas.AddComponent<StoreNotice>();
  notice.notice = board.object();
  notice.text = line;
  return notice;
}

}  // namespace scenes
