// The settings screen: volumes, the name entry and the language button.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/core/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "title/PlayerName.h"
#include "title/Settei.h"
#include "title/TitleFixture.h"
#include "title/TitleSub.h"

namespace title_test {
namespace {

class Settings : public TitleFixture {
 protected:
  // Goes from the menu to the settings by a real tap, then waits out the fade, since the screen is
  // switched in only after it. Tests that look at the fade itself tap by hand instead.
  Settei& Open() {
    OpenMenu();
    EXPECT_TRUE(h.Tap("SetteiStart"));
    EXPECT_TRUE(Played("SE/sw1"));
    h.Wait(1.1);
    Settei* screen = Settei::Instance();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
};

TEST_F(Settings, OpenAfterAFadeWithTheDefaultsOfAnEmptyStore) {
  OpenMenu();
  h.Tap("SetteiStart");
  // Right after the tap only the fade is up; the settings must not show before it has run, and the
  // menu must be gone once it has.
  EXPECT_TRUE(Part("fade").activeSelf());
  EXPECT_FALSE(Part("settei").activeSelf());
  h.Wait(1.1);
  EXPECT_FALSE(Part("fade").activeSelf());
  EXPECT_FALSE(Part("main").activeSelf());
  Settei& screen = *Settei::Instance();
  EXPECT_FLOAT_EQ(screen.slBGM->value(), 0.5f);
  EXPECT_FLOAT_EQ(screen.slSE->value(), 0.5f);
  EXPECT_FLOAT_EQ(h.audio.BGMVolume(), 0.5f);
  EXPECT_FLOAT_EQ(h.audio.SEVolume(), 0.5f);
  EXPECT_EQ(Shown(*screen.text), "NoName");
  EXPECT_EQ(screen.subbText->text, "中文(简体字)");
  EXPECT_EQ(screen.subbText->font, "ch_font");
  EXPECT_FALSE(h.engine.prefs().HasKey("BGM")) << "opening writes nothing";

  ASSERT_TRUE(h.Tap("Settei_"));
  EXPECT_TRUE(Played("SE/nyu"));
  EXPECT_TRUE(Part("main").activeSelf());
  EXPECT_TRUE(Part("startButtons").activeSelf());
  EXPECT_FALSE(Part("settei").activeSelf());
}

TEST_F(Settings, TheEffectsSliderPlaysASampleWhenLetGoAndTheMusicSliderDoesNot) {
  Settei& screen = Open();
  // Drags from 20% to 80% of the slider's width, with a frame after each event so that it is
  // handled before the next. The first Take drops the sounds of opening the screen, and the one in
  // the middle proves the press and the move silent, so the result holds only what the release
  // played.
  auto drag = [&](const engine::Slider& slider) {
    const engine::Rect r = slider.object().GetComponent<engine::RectTransform>()->CanvasRect();
    const float y = r.Center().y;
    h.audio.Take();
    h.input.pointer().Queue(engine::Pointer::Kind::Press, {r.xMin + r.width() * 0.2f, y});
    h.Frames(1);
    h.input.pointer().Queue(engine::Pointer::Kind::Move, {r.xMin + r.width() * 0.8f, y});
    h.Frames(1);
    EXPECT_TRUE(h.audio.Take().empty()) << "silent while held";
    h.input.pointer().Queue(engine::Pointer::Kind::Release, {r.xMin + r.width() * 0.8f, y});
    h.Frames(1);
    return h.audio.Take();
  };
  EXPECT_EQ(drag(*screen.slSE), (std::vector<std::string>{"SE/kettei"}));
  EXPECT_NEAR(h.audio.SEVolume(), 0.8f, 0.02f) << "heard at the new level";
  EXPECT_TRUE(drag(*screen.slBGM).empty());
}

TEST_F(Settings, SlidersStoreAtOnceAndAreShownAgainInANewTitle) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "title_settings.sqlite3";
  // A file left by an earlier run would bring its own volumes along, so the test starts without
  // one.
  std::filesystem::remove(file);
  {
    // This harness keeps its preferences in a real file and knows nothing of the game, so the
    // scenes are registered by hand. The block destroys it and the second reader before the file
    // is removed.
    testing_support::GameHarness disk(file);
    scenes::RegisterScenes(disk.engine);
    disk.engine.LoadScene("Title");
    disk.Frames(2);
    TitleManager::Instance()->SetteiStart();
    disk.Wait(1.1);
    Settei& screen = *Settei::Instance();
    screen.slBGM->SetValue(0.25f);
    screen.slSE->SetValue(0.75f);
    EXPECT_FLOAT_EQ(disk.audio.BGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(disk.audio.SEVolume(), 0.75f);
    // A second reader opens the file while the engine is still running, so the values must have
    // been written when the sliders moved, not at shutdown.
    engine::Prefs saved(file);  // what reached the disk
    EXPECT_FLOAT_EQ(saved.GetFloat("BGM"), 0.25f);
    EXPECT_FLOAT_EQ(saved.GetFloat("SE"), 0.75f);

    disk.engine.LoadScene("Title");
    disk.Frames(2);
    TitleManager::Instance()->SetteiStart();
    disk.Wait(1.1);
    // The screen is asked for again because the title was loaded anew; the reference taken before
    // the reload is not used past it.
    EXPECT_FLOAT_EQ(Settei::Instance()->slBGM->value(), 0.25f);
    EXPECT_FLOAT_EQ(Settei::Instance()->slSE->value(), 0.75f);
  }
  std::filesystem::remove(file);
}

TEST_F(Settings, StoredVolumesApplyWithoutOpeningTheScreen) {
  // The two values differ from each other and from the default of 0.5, so a swapped or ignored
  // setting would show.
  h.engine.prefs().SetFloat("BGM", 0.2f);
  h.engine.prefs().SetFloat("SE", 0.9f);
  Settei::ApplyStoredVolumes();
  EXPECT_FLOAT_EQ(h.audio.BGMVolume(), 0.2f);
  EXPECT_FLOAT_EQ(h.audio.SEVolume(), 0.9f);
}

TEST_F(Settings, LanguageButtonPinsSimplifiedChinese) {
  struct Case {
    int stored;
    const char* menuBefore;
    const char* logoBefore;
  };
  // Every language is tried as the starting point, simplified Chinese (2) included, and the button
  // must end at 2 each time. One that stepped to the next language would already fail in the first
  // row, going from 0 to 1.
  const Case cases[] = {{0, "花火を\n打上げる", "title/logo_ja"},
                        {1, "Set off\nFireworks", "title/logo_en"},
                        {2, "燃放\n烟火", "title/logo_sc"},
                        {3, "燃放\n煙火", "title/logo_tc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Stored before the screen is opened, because the menu text and the logo checked next must
    // follow it. It also overwrites the 2 that the previous round's tap left behind.
    h.engine.prefs().SetInt("SUB", c.stored);
    Settei& screen = Open();
    TitleSub& sub = *TitleSub::Instance();
    EXPECT_EQ(sub.mess[0]->text, c.menuBefore);
    EXPECT_EQ(sub.title->sprite, c.logoBefore);

    ASSERT_TRUE(h.Tap("SubSel"));
    EXPECT_EQ(data().sub, 2);
    EXPECT_EQ(h.engine.prefs().GetInt("SUB", -1), 2);
    EXPECT_EQ(screen.subbText->text, "中文(简体字)");
    EXPECT_EQ(sub.mess[0]->text, "燃放\n烟火");
    EXPECT_EQ(sub.mess[0]->font, "ch_font");
    EXPECT_EQ(sub.title->sprite, "title/logo_sc");
    EXPECT_EQ(sub.modoru[0]->text, "返回");
    // The switch must also reach texts that the title manager holds, not just those of TitleSub.
    // Captions count from zero, so index 9 is stage 10.
    EXPECT_EQ(TitleManager::Instance()->progressLabel()->text, "达成关卡：00/30");
    EXPECT_EQ(Caption(*TitleManager::Instance(), 9).text, "<size=20>第 10关</size> \n哆啦〇梦烟花");
  }
}

TEST_F(Settings, NameEntryReplacesTheWholeNameAndRefusesAnEmptyOne) {
  struct Case {
    std::string typed, stored;
  };
  // The rows build on one another and their order matters: a refused name leaves the one stored by
  // an earlier row, so the empty entry expects "AB" and the Hebrew words expect "Hoshi". The third
  // row types 15 characters and keeps the first 12.
  const Case cases[] = {
      {"Hanabi", "Hanabi"},
      {"a,b\tc\n", "abc"},
      {"花火師たるもの妥協はできぬのだ", "花火師たるもの妥協はでき"},
      {"A\xF0\x9F\x98\x80\xD7\xA9" "B", "AB"},  // an emoji and a Hebrew letter no face draws
      {"", "AB"},     // the name erased: an empty name is refused and the previous one stays
      {",\t", "AB"},  // nothing of it can be typed: the selected name is kept
      {"\u3000 Hoshi  ", "Hoshi"},                                // spaces at the ends are trimmed
      {"\xD7\xA9\xD7\x9C \xD7\xA2\xD7\x95", "Hoshi"},  // Hebrew words leave one space: refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Settei& screen = Open();
    engine::InputField& field = *screen.inputField;
    const std::string before = data().USER_NAME;
    h.input.Focus(&field);
    // An empty field has nothing to select, so both sides are then false.
    EXPECT_EQ(field.allSelected(), !field.text().empty()) << "taking focus selects the whole name";
    // Typing an empty string would not touch the selected name; one Backspace deletes the whole
    // selection and so makes the field really empty.
    if (c.typed.empty()) h.input.Backspace();
    h.input.TypeText(c.typed);
    // Drops what opening the screen played, so that the next Take holds the submit sound alone.
    // That sound is expected for refused names too.
    h.audio.Take();
    h.input.SubmitFocused();
    EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/kettei"});
    // The live data, the store, the shown label and the field must agree after each submit; after
    // a refusal the field too has to return to the previous name.
    EXPECT_EQ(data().USER_NAME, c.stored) << "typed over " << before;
    EXPECT_EQ(h.engine.prefs().GetString("USER_NAME", "NoName"), c.stored);
    EXPECT_EQ(Shown(*screen.text), c.stored);
    EXPECT_EQ(field.text(), c.stored);
  }
}

TEST_F(Settings, ANameLeftOutOrRefusedSaysWhy) {
  struct Case {
    std::string typed;
    std::optional<text::EntryNote> note;
  };
  // The note depends on what remains: "Hana" survives without its emoji, so something was left
  // out, while two Hebrew letters around a space leave only the space, which is trimmed to
  // nothing.
  const Case cases[] = {
      {"Hanabi", std::nullopt},
      {"Hana\xF0\x9F\x98\x80", text::EntryNote::LeftOut},
      {"\xD7\xA9 \xD7\x9C", text::EntryNote::NothingLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Settei& screen = Open();
    EXPECT_EQ(screen.nameNote->text, "") << "opening clears an earlier note";
    h.input.Focus(screen.inputField.get());
    h.input.TypeText(c.typed);
    h.input.SubmitFocused();
    // Index 2 is simplified Chinese, the language these tests expect on the screen; a name taken
    // whole must leave the note empty.
    EXPECT_EQ(screen.nameNote->text, c.note ? *text::EntryNoteText(*c.note, 2) : "");
  }
}

TEST(PlayerName, KeepsAllowedCharactersUpToTheLimit) {
  struct Case {
    std::string typed, kept;
  };
  // Dropped characters do not use up the limit of 12: the "a" after fourteen commas is still kept.
  // In the last row the twelfth character is a space, so the cut leaves a trailing space and
  // trimming brings the name to 11. The ASCII comma is dropped, but the full-width one stays.
  const Case cases[] = {
      {"Hoshi", "Hoshi"},
      {"", ""},
      {"a,b", "ab"},
      {"line\nbreak\ttab\x7f", "linebreaktab"},
      {"\xc2\x85next\xe2\x80\xa8sep", "nextsep"},  // NEL and the line separator
      {"\xe2\x80\xae"
       "evil\xe2\x81\xa6"
       "x\xe2\x81\xa9",
       "evilx"},  // a right-to-left override and an isolate
      {"全角，読点は可", "全角，読点は可"},
      {"1234567890abcdef", "1234567890ab"},
      {",,,,,,,,,,,,,,a", "a"},
      {"<b>bold</b>", "<b>bold</b>"},  // tags are shown literally where the name is shown
      {"  a b  ", "a b"},
      {"abcdefghijk  lm", "abcdefghijk"},  // cut to the limit, then trimmed again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(title::CleanName(c.typed), c.kept);
  }
}

}  // namespace
}  // namespace title_test

namespace title_test {
namespace {

TEST_F(Settings, TheColourAidIsOffUntilSwitchedOnAndIsStoredAtOnce) {
  Settei& screen = Open();
  EXPECT_EQ(screen.aidText->text, "颜色标记：关");
  EXPECT_EQ(screen.aidLegend->text, "标记点：上＝红　左下＝绿　右下＝蓝（黄＝上和左下）") << "one line reads the marks";
  // The aid starts off, so the first tap must store 1 and the second 0. The fallback of -1 tells a
  // missing key from a stored 0.
  for (int stored : {1, 0}) {
    ASSERT_TRUE(h.Tap("ColourAid"));
    EXPECT_EQ(h.engine.prefs().GetInt("COLOR_AID", -1), stored);
    EXPECT_EQ(screen.aidText->text, stored ? "颜色标记：开" : "颜色标记：关");
  }
}

}  // namespace
}  // namespace title_test
