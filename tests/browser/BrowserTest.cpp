// Everyone's fireworks in the real title scene: the list filled from the backend, its pages, answers that come
// too late, and the way into a listed firework.
#include "BrowserFixture.h"
#include "data/FileManager.h"
#include "title/TitleSub.h"
#include "text/Language.h"

namespace browser_test {
namespace {

using onlinetest::ValidRecord;

// The text an entry button is expected to show: Caption("A", "plain") gives "By A", a line break,
// then "plain". Both parts go in as they are, so a name with tags is expected with its tags
// visible.
std::string Caption(const std::string& author, const std::string& firework) { return "By " + author + "\n" + firework; }

// Every publisher joins the board with the same value, 0, so tests that fill the list from the
// backend compare sorted copies and do not depend on the order of the entries.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Five publish and two are listed. Broken is counted in the left-out line, while the player
// without a record and the one without a name are skipped without being counted. Shown drops
// whatever parses as a tag, so finding "<b>" in a caption proves that the title displays it as
// plain characters.
TEST_F(BrowserFixture, ListsEveryPlayableFireworkWithItsAuthorAsLiteralText) {
  players.Publish("Akari", ValidRecord("しだれ", "ありがとう"));
  players.Publish("<size=90>Mado", ValidRecord("<b>ぼたん", "またね"));
  players.Publish("Broken", "not,a,firework");                    // does not parse
  players.Publish({{"Name", "NoRecord"}});                        // nothing published
  players.Publish({{"PlayerData", ValidRecord("名無し", "x")}});  // no name

  TitleManager& title = OpenList();
  EXPECT_EQ(Entries().size(), 2u);
  // Thirteen characters are cut to the twelve a name holds.
  EXPECT_EQ(Sorted(ShownEntries(title)), Sorted({Caption("<size=90>Mad", "<b>ぼたん"), Caption("Akari", "しだれ")}));
  EXPECT_EQ(h.Text("l"), "") << "the loading line goes once the publishers are listed";
  EXPECT_TRUE(Logged("さくせす"));
  EXPECT_EQ(h.Text("leftOut"), "无法加载的烟花：1") << "the record that does not parse is counted";
  const engine::Label& leftOut = h.Get<engine::Label>("leftOut");
  title.Minna_();
  EXPECT_EQ(leftOut.text, "") << "closing the list takes the line away";
}

// Minna is called directly instead of tapped, and the test steps no frame before its first checks,
// so the loading line is read before the answers are handled.
TEST_F(BrowserFixture, OpeningShowsTheLoadingLineAndThePrompt) {
  TitleManager& title = OpenMyFireworks();
  title.Minna();
  EXPECT_EQ(h.Text("l"), "加载中...");
  EXPECT_EQ(h.Text("message"), "您可以燃放大家制作的烟花吧！");
  EXPECT_TRUE(h.Find("minnanoHanabi"));
  EXPECT_FALSE(h.Find("originalButton"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(h.Text("l"), "还没有烟花") << "an empty list says so";
  EXPECT_TRUE(Entries().empty()) << "no publisher, no entry";
  EXPECT_FALSE(h.Find("StartTarningMinan0"));
  EXPECT_FALSE(h.Find("StartTarningMinan1"));
}

// A device that says it has no network: the loading line says that is why.
TEST_F(BrowserFixture, OfflineTheLoadingLineSaysTheDeviceIsOffline) {
  // Set before the client is replaced and the title loads, so the sign-in and the list request
  // both happen offline.
  h.platform.offline = true;
  // The fixture's client is a reference to the game's own pointer, so this replaces the backend
  // the game uses. Resetting first destroys the old client before the new one is built on the same
  // data folder; assignment alone would have both alive for a moment.
  client.reset();
  client = online::MakeBackendClient(h.engine, {.server = "http://127.0.0.1:1", .dataDir = dir.path()});
  h.engine.LoadScene("Title");
  h.Frames(2);
  // OpenMyFireworks expects a successful sign-in, so the way to the list is walked by hand here,
  // with the failed sign-in as the point to wait for.
  ASSERT_TRUE(StepUntil([&] { return Logged("ログイン失敗"); }));
  if (TitleManager::Instance()->press() == TitleManager::Press::Waiting) {
    h.TapAt({0, 400});
    h.Wait(1.6);
  }
  h.Tap("CriateTap");
  h.Tap("Minna");
  ASSERT_TRUE(StepUntil([&] { return h.Text("l") != "加载中..."; }));
  EXPECT_EQ(h.Text("l"), "当前离线，无法加载烟花");
}

TEST_F(BrowserFixture, AnUnreachableServerEndsTheLoadingLineWithAFailureInThePlayersLanguage) {
  client.reset();
  client = online::MakeBackendClient(h.engine, {.server = "http://127.0.0.1:1", .dataDir = dir.path()});
  // The language has to be stored before the title loads, since the title takes it from this
  // preference.
  h.engine.prefs().SetInt("SUB", text::ENGLISH);
  h.engine.LoadScene("Title");
  h.Frames(2);
  TitleManager& title = *TitleManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return Logged("ログイン失敗"); }));
  if (title.press() == TitleManager::Press::Waiting) {
    h.TapAt({0, 400});
    h.Wait(1.6);
  }
  h.Tap("CriateTap");
  h.Tap("Minna");
  // The loading line is still the Chinese one although the language is English; the failure that
  // replaces it is in English.
  EXPECT_EQ(h.Text("l"), "加载中...");
  ASSERT_TRUE(StepUntil([&] { return h.Text("l") != "加载中..."; }));
  EXPECT_EQ(h.Text("l"), "Could not load the fireworks");
  EXPECT_EQ(h.Get<engine::Label>("l").font, "jp_font") << "in the face of the player's language";
}

// Pages of ten, turned with the arrows: 0 is the next page, 1 the previous one, and both wrap around.
TEST_F(BrowserFixture, PagesOfTenWrapBothWays) {
  // A number of entries and how many of them each page shows, in page order: 25 entries make pages
  // of 10, 10 and 5, while 20 make exactly two, with no empty third.
  struct Case {
    int entries;
    std::vector<size_t> perPage;
  };
  for (const Case& c : {Case{25, {10, 10, 5}}, Case{10, {10}}, Case{20, {10, 10}}, Case{3, {3}}}) {
    SCOPED_TRACE(c.entries);
    TitleManager& title = OpenList();
    // Entries are added straight to the open list, which is empty because nobody has published.
    // The text before the comma is the firework's name, so "f7,1" is shown as "f7".
    for (int k = 0; k < c.entries; ++k) title.NodeCriate("id" + std::to_string(k), "p" + std::to_string(k), "f" + std::to_string(k) + ",1");
    // There are never more than ten buttons: 25 entries share the same ten, which are filled anew
    // for each page.
    ASSERT_EQ(Entries().size(), std::min<size_t>(10, static_cast<size_t>(c.entries)));

    // Entries were added in order, so the page is compared unsorted. Page 2 of 25 entries expects
    // numbers 20 to 24; the five buttons left over are inactive and ShownEntries passes over them.
    auto expectPage = [&](size_t page) {
      SCOPED_TRACE("page " + std::to_string(page));
      EXPECT_EQ(title.page(), static_cast<int>(page));
      std::vector<std::string> expected;
      for (size_t i = 0; i < c.perPage[page]; ++i) {
        const std::string k = std::to_string(10 * page + i);
        expected.push_back(Caption("p" + k, "f" + k));
      }
      EXPECT_EQ(ShownEntries(title), expected);
    };
    expectPage(0);
    const size_t pages = c.perPage.size();
    for (const char* arrow : {"StartTarningMinan0", "StartTarningMinan1"})
      EXPECT_EQ(h.Find(arrow) != nullptr, pages > 1) << arrow << " shows only with a page to turn to";
    if (pages > 1) {
      // With three pages the steps land on 1, 2 and 0, the last one wrapping forward. The single
      // turn back then goes from page 0 to page 2.
      for (size_t step = 1; step <= pages; ++step) {
        Turn(0);
        expectPage(step % pages);
      }
      Turn(1);
      expectPage(pages - 1);
    } else {
      h.Wait(0.9);  // the list at rest, as after the turns
    }
    h.Tap("Minna_");
    h.Tap("CriateTap_");
  }
}

// Thirty entries make three pages, so a second turn that counted would end on page 2. With only
// two pages it would wrap to 0.
TEST_F(BrowserFixture, ArrowsDuringATurnAreIgnored) {
  TitleManager& title = OpenList();
  for (int k = 0; k < 30; ++k) title.NodeCriate("id" + std::to_string(k), "p" + std::to_string(k), "f,1");
  h.Tap("StartTarningMinan0");
  h.Tap("StartTarningMinan0");
  h.Wait(0.9);
  EXPECT_EQ(title.page(), 1);
  EXPECT_EQ(title.turning(), TitleManager::Turning::Idle);
}

// The list is closed before any frame runs, so the answers to its requests come back to a closed
// list. Reopening must then show three entries; late answers from the first opening would add
// duplicates.
TEST_F(BrowserFixture, AnswersForAClosedListAddNothing) {
  for (const char* name : {"A", "B", "C"}) players.Publish(name, ValidRecord(name, "m"));
  TitleManager& title = OpenMyFireworks();
  title.Minna();
  title.Minna_();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(h.engine.FindFirst<Node>(), nullptr);
  EXPECT_EQ(TitleSub::Instance()->l->text, "") << "closing clears the loading line";

  // Opened again: only this opening's answers, once each.
  title.Minna();
  ASSERT_TRUE(Settle());
  h.Frames(1);
  EXPECT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Sorted(ShownEntries(title)), Sorted({Caption("A", "A"), Caption("B", "B"), Caption("C", "C")}));
}

// The scene changes while the list's requests are still pending, so their answers arrive when the
// title manager no longer exists.
TEST_F(BrowserFixture, AnswersAfterTheTitleWasLeftAddNothing) {
  for (const char* name : {"A", "B"}) players.Publish(name, ValidRecord(name, "m"));
  TitleManager& title = OpenMyFireworks();
  title.Minna();
  h.engine.LoadScene("GameMain");
  ASSERT_TRUE(Settle());
  h.Frames(2);
  EXPECT_EQ(TitleManager::Instance(), nullptr);
  EXPECT_EQ(h.engine.FindFirst<Node>(), nullptr);
}

TEST_F(BrowserFixture, ClosingRemovesTheEntriesAndGivesTheStageSelectItsPageBack) {
  players.Publish("A", ValidRecord("A", "m"));
  TitleManager& title = OpenMyFireworks();
  // The stage select and the list share one page number, so it is noted before the list opens and
  // compared after it closes.
  const int selectPage = title.page();
  h.Tap("Minna");
  ASSERT_TRUE(Settle());
  // With the published one this makes 21 entries, enough for the arrow to work. The list is then
  // closed while the page is still turning, and the wait outlasts a turn, so a turn that carried
  // on would show.
  for (int k = 0; k < 20; ++k) title.NodeCriate("id", "p", "f,1");
  h.Tap("StartTarningMinan0");
  h.Tap("Minna_");
  h.Wait(1);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(h.engine.FindFirst<Node>(), nullptr);
  EXPECT_EQ(title.page(), selectPage);
  EXPECT_EQ(title.turning(), TitleManager::Turning::Idle);
  EXPECT_TRUE(h.Find("originalButton"));
  EXPECT_FALSE(h.Find("minnanoHanabi"));
}

// With no comma to split at, the whole text serves as the name, and both the message and the
// stored record keep it too.
TEST_F(BrowserFixture, AnEntryWithoutACommaIsAllName) {
  TitleManager& title = OpenList();
  title.NodeCriate("idA", "A", "plain");
  h.Frames(1);
  ASSERT_EQ(Entries().size(), 1u);
  const Node& node = *Entries()[0]->GetComponent<Node>();
  EXPECT_EQ(Shown(*node.prints), Caption("A", "plain"));
  EXPECT_EQ(node.mess, "plain");
  EXPECT_EQ(node.Zyouhou, "plain");
}

// The play request carries the record and the author's name uncut. Only the stage's label shortens
// the name: the tag takes nine characters, which leaves three for "Aka".
TEST_F(BrowserFixture, PlayingAnEntryOpensItsFireworkWithItsAuthor) {
  const std::string record = ValidRecord("<i>しだれ", "ありがとう");
  players.Publish("<size=90>Akari", record);
  OpenList();
  ASSERT_EQ(Entries().size(), 1u);
  h.Tap("nodeList0");
  EXPECT_EQ(Data::Instance()->play, data::PlayRequest::Published(record, "<size=90>Akari", "ありがとう"));
  EXPECT_EQ(Data::Instance()->nowStageNum(), data::PUBLISHED_STAGE_BASE);

  ASSERT_TRUE(StepUntil([&] { return h.engine.activeScene()->name() == "GameMain"; }, 600));
  h.Wait(1);
  EXPECT_EQ(Shown(h.Get<engine::Label>("stageText")), "By <size=90>Aka") << "cut to the twelve a name holds";
  EXPECT_EQ(Shown(h.Get<engine::Label>("hanabiNameText")), "<i>しだれ");
  EXPECT_EQ(h.engine.FindFirst<GameManager>()->firework().name, "<i>しだれ");
  EXPECT_EQ(h.engine.FindFirst<GameManager>()->firework().message, "ありがとう");
}

// Opening the fireworks menu first makes sure the player is signed in; the menu is then closed to
// reach the settings. Submitting the field starts the update, and the success line is logged only
// once the backend has answered.
TEST_F(BrowserFixture, ACommittedNameBecomesTheDisplayName) {
  OpenMyFireworks();
  h.Tap("CriateTap_");
  h.Tap("SetteiStart");
  h.Wait(1.2);
  auto& field = h.Get<engine::InputField>("inputField");
  field.SetText("Hikari");
  field.Submit();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Logged("ユーザ名の更新開始"));
  EXPECT_TRUE(Logged("ユーザ名の更新が成功しました : Hikari"));
}

}  // namespace
}  // namespace browser_test
