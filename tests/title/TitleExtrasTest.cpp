// Credits, press feedback, the rewarded unlock, the slot captions and the captions after a language change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AdHooks.h"
#include "app/ProductSettings.h"
#include "text/TitleTexts.h"
#include "text/StoreTexts.h"
#include "title/TitleFixture.h"
#include "title/TitleSub.h"

namespace title_test {
namespace {

using TitleExtras = TitleFixture;

// The fade starts with the tap, and the swap from main to credits is checked after 1.1 s, when the
// fade has gone again. Going back has no such wait: main is active right after the tap on Modoru.
TEST_F(TitleExtras, CreditsOpenAfterAFadeAndLinkToTheMakersPage) {
  OpenMenu();
  ASSERT_TRUE(h.Tap("CrezitButton"));
  EXPECT_TRUE(Played("SE/sw1"));
  EXPECT_TRUE(Part("fade").activeSelf());
  h.Wait(1.1);
  EXPECT_FALSE(Part("main").activeSelf());
  EXPECT_TRUE(Part("Crezit").activeSelf());
  EXPECT_FALSE(Part("fade").activeSelf());

  const auto product = app::Product();
  // Must be an ASSERT: the lines below index names 0 to 2, and a shorter list would be read past
  // its end.
  ASSERT_EQ(product.creditNames.size(), 3u);
  EXPECT_EQ(Shown(*TitleSub::Instance()->mess[7]), "规划/生产／" + product.creditNames[0] + "\n设计／" +
                                                       product.creditNames[1] + "\n发展／" + product.creditNames[2]);
  ASSERT_TRUE(h.Tap("DL"));
  EXPECT_TRUE(Played("SE/nyu"));
  EXPECT_EQ(h.platform.opened, std::vector<std::string>{product.developerPage});

  // Take hands over the recorded cues and empties the list, so the check below sees just the sound
  // of going back, without SE/sw1 and SE/nyu from before.
  h.audio.Take();
  ASSERT_TRUE(h.Tap("Modoru"));
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/kettei"});
  EXPECT_FALSE(Part("Crezit").activeSelf());
  EXPECT_TRUE(Part("main").activeSelf());
}

TEST_F(TitleExtras, ButtonsGrowUnderThePointerAndSettleBack) {
  OpenMenu();
  engine::Object& play = h.Get("StartTap");
  const auto over = h.input.CanvasPositionOf(play);
  ASSERT_TRUE(over);
  h.input.pointer().Queue(engine::Pointer::Kind::Move, *over);
  h.Wait(0.6);
  EXPECT_FLOAT_EQ(play.transform().localScale.x, 1.08f);
  EXPECT_FLOAT_EQ(play.transform().localScale.y, 1.08f);
  h.input.pointer().Queue(engine::Pointer::Kind::Move, {over->x, over->y + 400});
  h.Wait(0.6);
  EXPECT_FLOAT_EQ(play.transform().localScale.x, 1);
}

TEST_F(TitleExtras, RewardedUnlockStoresThreePagesAndReloadsTheTitle) {
  // Must be stored before the title opens, because the page count of 2 checked below is taken from
  // it.
  h.engine.prefs().SetInt("KITIKU", 2);
  TitleManager& title = OpenMenu();
  EXPECT_EQ(title.pageCount(), 2);
  EXPECT_FALSE(Part("kiButton").activeSelf()) << "hidden at every start";
  h.audio.Take();
  title.Koukoku();
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/kettei", "SE/sw1"}));
  EXPECT_EQ(h.engine.prefs().GetInt("KITIKU", 0), 3);
  EXPECT_TRUE(Part("Loading").activeSelf());
  EXPECT_FLOAT_EQ(Part<engine::Slider>("Slider").value(), 0.5f) << "a half-full bar while the title reloads";
  EXPECT_TRUE(Part("fade").activeSelf());
  ASSERT_TRUE(title.pendingLoad());
  EXPECT_TRUE(title.pendingLoad()->allowSceneActivation) << "the reload is not held";

  h.Wait(1);
  // The reload has replaced the scene, so `title` must no longer be used as an object; its address
  // alone is compared. The new controller finds 3 pages through the stored value.
  TitleManager* rebuilt = TitleManager::Instance();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, &title);
  EXPECT_EQ(rebuilt->pageCount(), 3);
}

TEST_F(TitleExtras, HooksSetTheReleaseFlags) {
  TitleManager& title = OpenMenu();
  AdHooks& hooks = *AdHooks::Instance();
  // Int2 has to come first: once Int has set the flag, a wrong release by Int2 could no longer be
  // seen.
  hooks.Int2();
  EXPECT_FALSE(title.switchReleased()) << "the game scene's hook is not the title's";
  hooks.Int();
  EXPECT_TRUE(title.switchReleased());
}

TEST_F(TitleExtras, CaptionsAfterALanguageChange) {
  TitleManager& title = OpenMenu();
  struct Case {
    int sub, index;
    const char* caption;
    const char* font;
  };
  // The index counts from 0 and the caption from 1 in two digits, so index 9 shows 10 and index 7
  // shows 08. Language 3 leaves out the space after 第, and languages 0 and 1 share a font.
  const Case cases[] = {
      {0, 0, "<size=20>第 01关</size> \n練習（菊）", "jp_font"},
      {1, 9, "<size=20>第 10关</size> \nCat robot", "jp_font"},
      {2, 5, "<size=20>第 06关</size> \n绣球花烟花", "ch_font"},
      {3, 7, "<size=20>第08关</size> \n心煙花", "ch_font2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    Clear({});
    // The language changes in the running title without a reload, and ButtonRef then rewrites the
    // caption. Lock and mark are read before that call so they can be compared after it.
    data().sub = c.sub;
    const bool locked = Locked(title, c.index), marked = Marked(title, c.index);
    Button(title, c.index).ButtonRef(c.index);
    EXPECT_EQ(Caption(title, c.index).text, c.caption);
    EXPECT_EQ(Caption(title, c.index).font, c.font);
    EXPECT_EQ(Locked(title, c.index), locked) << "the lock stays";
    EXPECT_EQ(Marked(title, c.index), marked) << "the cleared mark stays";
  }
  // 7 is no language, so ButtonRef must leave the caption alone; a rewrite of any kind would lose
  // the marker text.
  data().sub = 7;
  Caption(title, 0).text = "kept";
  Button(title, 0).ButtonRef(0);
  EXPECT_EQ(Caption(title, 0).text, "kept");
}

// The clipboard notice speaks the language the game shows, not the system's (the test machine's is English).
TEST_F(TitleExtras, TheCopiedNoticeFollowsTheGamesLanguage) {
  const struct {
    int sub;
    const char* text;
    const char* font;
  } cases[] = {{0, "クリップボードにコピーしました", "jp_font"},
               {1, "Copied to the clipboard", "jp_font"},
               {2, "已复制到剪贴板", "ch_font"},
               {3, "已複製到剪貼簿", "ch_font2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    // Stored before OpenTitle, which loads the scene anew in each round and picks the language up.
    // The ASSERT confirms that before the notice is judged.
    h.engine.prefs().SetInt("SUB", c.sub);
    OpenTitle();
    ASSERT_EQ(Data::Language(), c.sub);
    const engine::NoticeText notice = scenes::Look().copiedNotice();
    EXPECT_EQ(notice.text, c.text);
    EXPECT_EQ(notice.font, c.font);
  }
}

TEST_F(TitleExtras, SlotButtonsShowTheStoredNames) {
  // The name is the part before the first comma: slot 0 gives Star and slot 3 an empty name, while
  // slots 1 and 9 have nothing stored and show NoData.
  h.engine.prefs().SetString("ORIGINAL_STAGE0", "Star,1,2,msg");
  h.engine.prefs().SetString("ORIGINAL_STAGE3", ",1,2,msg");
  h.engine.prefs().SetString("ORIGINAL_STAGE4", "</noparse><size=99>x,1");
  OpenTitle();
  // Shown parses the label and drops its tags, so tags still present in the result were treated as
  // plain text, as slot 4 requires.
  auto shown = [&](int i) {
    return Shown(*Part("OriginalButtons" + std::to_string(i)).Find("Text")->GetComponent<engine::Label>());
  };
  EXPECT_EQ(shown(0), "第1关\nStar");
  EXPECT_EQ(shown(1), "第2关\nNoData");
  EXPECT_EQ(shown(3), "第4关\n") << "an empty name leaves the line empty";
  EXPECT_EQ(shown(4), "第5关\n</noparse><size=99>x") << "a player's name is shown as typed";
  EXPECT_EQ(shown(9), "第10关\nNoData");
}

TEST(StoreNotice, ADamagedStoreIsToldOnceInThePlayersLanguage) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "title_damaged.sqlite3";
  std::filesystem::remove(file);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // harness opens the file.
  std::ofstream(file) << "this is not a preference store";
  {
    testing_support::GameHarness disk(file);
    scenes::RegisterScenes(disk.engine);
    disk.engine.LoadScene("Title");
    disk.Frames(1);
    engine::Object* notice = disk.Find("storeNotice");
    ASSERT_NE(notice, nullptr) << "shown from the first frame of the title";
    EXPECT_EQ(disk.Text("storeNoticeText"), *text::StoreRestoredText(Data::Language(), 0, 0));
    disk.Wait(7.5);
    EXPECT_FALSE(disk.Find("storeNotice")) << "it goes by itself";
    disk.engine.LoadScene("Title");
    disk.Frames(2);
    EXPECT_FALSE(disk.Find("storeNotice")) << "told once";
  }
  testing_support::GameHarness sound;
  scenes::RegisterScenes(sound.engine);
  sound.engine.LoadScene("Title");
  sound.Frames(2);
  EXPECT_FALSE(sound.Find("storeNotice")) << "nothing to tell";
  // Matching by prefix also removes files that lie beside the store under the same stem. The
  // harness that used them has ended with its block.
  for (const auto& e : std::filesystem::directory_iterator(::testing::TempDir()))
    if (e.path().filename().string().starts_with("title_damaged")) std::filesystem::remove(e.path());
}

// Every scene tells the store's news as it comes, one at a time, in the player's language.
TEST(StoreNotice, EachSceneTellsTheStoresNewsOneAtATime) {
  for (const char* scene : {"Title", "GameMain"}) {
    SCOPED_TRACE(scene);
    testing_support::GameHarness h;
    scenes::RegisterScenes(h.engine);
    h.engine.LoadScene(scene);
    h.Frames(2);
    EXPECT_FALSE(h.Find("storeNotice"));
    // Both are told before a frame runs, so they wait together and the notice must take them in
    // order.
    h.engine.prefs().Tell({engine::StoreNews::Kind::CannotSave, 0, 0});
    h.engine.prefs().Tell({engine::StoreNews::Kind::CanSaveAgain, 0, 0});
    h.Frames(1);
    ASSERT_TRUE(h.Find("storeNotice"));
    const int sub = Data::Language();
    EXPECT_EQ(h.Text("storeNoticeText"), *text::StoreCannotSaveText(sub));
    h.Wait(3);
    EXPECT_EQ(h.Text("storeNoticeText"), *text::StoreCannotSaveText(sub)) << "the next waits its turn";
    // This makes about 8 s since the first notice appeared: its time is up and the second has
    // taken its place.
    h.Wait(5);
    EXPECT_EQ(h.Text("storeNoticeText"), *text::StoreCanSaveAgainText(sub));
  }
}

}  // namespace
}  // namespace title_test
