// Reporting a firework from everyone's fireworks in the real title scene on the embedded backend: the question
// and its answers, one report a firework, the entry's mark, a report that could not be sent, and the owner told
// once that their firework was hidden.
#include "BrowserFixture.h"
#include "app/FireworkLink.h"
#include "text/OnlineTexts.h"

namespace browser_test {
namespace {

using onlinetest::ValidRecord;

class ReportFixture : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    app::ForgetFireworkLinks();  // the run's own ID and what it was told
  }
  // The single entry of the open list, and its author's player ID.
  // Everyone's fireworks, open and slid into place.
  TitleManager& OpenListInPlace() {
    TitleManager& title = OpenList();
    h.Wait(TitleManager::PANEL_SLIDE_TIME + 0.1);
    return title;
  }
  Node& OnlyEntry() {
    const auto entries = Entries();
    EXPECT_EQ(entries.size(), 1u);
    return *entries.at(0)->GetComponent<Node>();
  }
  bool QuestionShows() const {
    const engine::Object* question = h.Find("reportQuestion");
    return question && question->activeInHierarchy();
  }
  std::string NoticeText() const {
    const engine::Object* notice = h.Find("storeNotice");
    if (!notice || !notice->activeInHierarchy()) return "";
    return Shown(h.Get<engine::Label>("storeNoticeText"));
  }
  int LoggedCount(const std::string& text) const {
    int count = 0;
    for (const auto& line : h.log.lines()) count += line.text.find(text) != std::string::npos;
    return count;
  }
};

TEST_F(ReportFixture, YesSendsOneReportAndMarksTheEntry) {
  players.Publish("Akari", ValidRecord("しだれ", "ありがとう"));
  TitleManager& title = OpenListInPlace();
  Node& entry = OnlyEntry();
  const std::string author = entry.playerId;
  ASSERT_FALSE(author.empty());
  EXPECT_TRUE(entry.reportButton->activeInHierarchy());
  EXPECT_EQ(entry.reportedMark->text, "");

  ASSERT_TRUE(h.Tap("report"));
  ASSERT_TRUE(QuestionShows());
  EXPECT_EQ(Shown(h.Get<engine::Label>("reportText")), text::ReportQuestionText(Data::Language()).value());
  ASSERT_TRUE(h.Tap("reportYes"));
  EXPECT_FALSE(QuestionShows());
  ASSERT_TRUE(Settle());
  h.Frames(1);

  EXPECT_EQ(players.Reports(author), 1);
  EXPECT_TRUE(title.Reported(author));
  EXPECT_FALSE(entry.reportButton->activeInHierarchy()) << "no second report from the entry";
  EXPECT_EQ(Shown(*entry.reportedMark), text::ReportedMarkText(Data::Language()).value());
  EXPECT_EQ(Shown(*entry.prints), "By Akari\nしだれ") << "the entry stays playable";

  // Asked again all the same (a script, a second list): nothing is sent.
  title.AskReport(author);
  EXPECT_FALSE(QuestionShows());
  title.ReportYes();
  EXPECT_EQ(transport().pending(), 0u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(players.Reports(author), 1);

  // The mark outlives closing and reopening the list.
  h.Tap("Minna_");
  h.Wait(1);
  h.Tap("Minna");
  ASSERT_TRUE(Settle());
  h.Frames(1);
  EXPECT_EQ(Shown(*OnlyEntry().reportedMark), text::ReportedMarkText(Data::Language()).value());
}

TEST_F(ReportFixture, NoSendsNothingAndLeavesTheEntryAsItWas) {
  players.Publish("Akari", ValidRecord("しだれ", "ありがとう"));
  TitleManager& title = OpenListInPlace();
  const std::string author = OnlyEntry().playerId;
  ASSERT_TRUE(h.Tap("report"));
  ASSERT_TRUE(QuestionShows());
  ASSERT_TRUE(h.Tap("reportNo"));
  EXPECT_FALSE(QuestionShows());
  // Going back answers no too, and leaves the list open.
  ASSERT_TRUE(h.Tap("report"));
  ASSERT_TRUE(QuestionShows());
  h.input.QueueBack();
  h.Frames(2);
  EXPECT_FALSE(QuestionShows());
  EXPECT_TRUE(h.Find("minnanoHanabi"));
  title.ReportYes();  // an answer with no question open sends nothing either
  EXPECT_EQ(transport().pending(), 0u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(players.Reports(author), 0);
  EXPECT_FALSE(title.Reported(author));
  EXPECT_TRUE(OnlyEntry().reportButton->activeInHierarchy());
  EXPECT_EQ(OnlyEntry().reportedMark->text, "");
}

TEST_F(ReportFixture, AReportTheBackendRefusesIsToldAndCanBeTriedAgain) {
  TitleManager& title = OpenListInPlace();
  title.NodeCriate("no-such-player", "Ghost", ValidRecord("しだれ", "ありがとう"));  // the backend knows nobody so
  h.Frames(1);
  ASSERT_TRUE(h.Tap("report"));
  ASSERT_TRUE(h.Tap("reportYes"));
  ASSERT_TRUE(Settle());
  h.Frames(1);
  EXPECT_EQ(NoticeText(), text::ReportFailedText(Data::Language()).value());
  EXPECT_TRUE(Logged("花火を報告できませんでした"));
  EXPECT_FALSE(title.Reported("no-such-player"));
  EXPECT_TRUE(OnlyEntry().reportButton->activeInHierarchy());
  EXPECT_EQ(OnlyEntry().reportedMark->text, "");
  title.AskReport("no-such-player");
  EXPECT_TRUE(QuestionShows()) << "a failed report may be sent again";
}

TEST_F(ReportFixture, TheOwnerOfAHiddenFireworkIsToldOnce) {
  OpenMyFireworks();
  const std::string own = app::OwnPlayerId();
  ASSERT_FALSE(own.empty());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(NoticeText(), "") << "nothing published, nothing hidden";

  players.PublishAs(h.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY, ""), "Hoshi",
                    ValidRecord("ぼたん", "またね"));
  players.Report(own, 5);
  h.Tap("CriateTap_");
  h.Tap("CriateTap");
  ASSERT_TRUE(Settle());
  h.Frames(1);
  EXPECT_EQ(NoticeText(), text::OwnFireworkHiddenText(Data::Language()).value());

  h.Tap("Minna");  // reading it hidden again says nothing more
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LoggedCount("公開した花火が報告により非表示になりました"), 1);
}

}  // namespace
}  // namespace browser_test
