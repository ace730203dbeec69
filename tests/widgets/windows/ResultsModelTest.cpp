// The results view's rows as a model: the texts of stored rows in file order and in the learner's locale,
// those of odd records, and the run in progress with its full counts. Most are seen as the main window
// shows them (ResultsModelInTheView); the counts beyond 16 bits on the model alone.

#include "MainWindowFixture.h"
#include "StoredResults.h"

#include "platform/application/AnsiText.h"

#include <clocale>
#include <cmath>
#include <string>

namespace {

class ResultsModelInTheView : public MainWindowFixture {};

TEST_F(ResultsModelInTheView, StoredRowsComeInFileOrderWithTheirTexts) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  EXPECT_EQ(Column(0), QStringList({DateText(2023, 3, 15, QTime(12, 0)), DateText(2023, 3, 16, QTime(6, 0)),
                                    DateText(2020, 6, 18)}));
  EXPECT_EQ(Column(1), QStringList({"Ada", "grace", "Gra"}));
  EXPECT_EQ(Column(2), QStringList({"9", "20", "19"}));
  EXPECT_EQ(Column(3), QStringList({"10", "20", "200"}));
  const QString point = QLocale().decimalPoint();
  EXPECT_EQ(Column(4), QStringList({"90" + point + "00", "100" + point + "00", "9" + point + "50"}));

  // The row under the mouse is highlighted, under a hand.
  QWidget* rows = Form->LV->viewport();
  QTest::mouseMove(rows, QPoint(30, Form->LV->rowViewportPosition(1) + 2));
  EXPECT_EQ(Form->LV->HoverRow(), 1);
  EXPECT_EQ(rows->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ResultsModelInTheView, TextsFollowTheLocale) {
  // Both locales a German learner brings: Qt's and the C library's, which Qt sets from the same
  // environment at start.
  struct TLocaleGuard {
    TLocaleGuard() : Saved(std::setlocale(LC_ALL, nullptr)) {
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
      Found = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~TLocaleGuard() {
      QLocale::setDefault(QLocale::c());
      std::setlocale(LC_ALL, Saved.c_str());
    }
    std::string Saved;
    bool Found = false;
  } german;
  ASSERT_TRUE(german.Found) << "de_DE.UTF-8 is missing: scripts/install-deps generates it";
  Store({Ada, {"Bo", 1, 8, 44000.0}, {"Cy", 1, 32, 44000.5}, {"Di", 3, 4000, 44001.0}});
  Show(Hydrogen);
  const struct {
    int Position;
    const char* Hint;
  } hints[] = {{450, "Flash Interval: 0,45 s"}, {105, "Flash Interval: 0,11 s"}, {125, "Flash Interval: 0,13 s"}};
  for (const auto& hint : hints) {
    Form->trkFlash->setValue(hint.Position);
    EXPECT_EQ(platform::HintOf(Form->trkFlash), hint.Hint);
  }
  ToggleResults();
  EXPECT_EQ(Column(0), QStringList({"15.03.23 12:00:00", "18.06.20", "18.06.20 12:00:00", "19.06.20"}));
  EXPECT_EQ(Column(4), QStringList({"90,00", "12,50", "3,13", "0,08"}));
  ClickHeader(0);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Di", "Cy", "Bo"}));
  // The percentage sorts by the number its text shows.
  ClickHeader(4);
  EXPECT_EQ(Column(4), QStringList({"90,00", "12,50", "3,13", "0,08"}));
  ClickHeader(4);
  EXPECT_EQ(Column(4), QStringList({"0,08", "3,13", "12,50", "90,00"}));
}

TEST_F(ResultsModelInTheView, OddRecordsShowWithoutNumbersThatAreNot) {
  storage::TResultBytes longName = storage::EncodeResult({"ABCDEFGHIJKLMNOPQRST", 5, 5, 45000});
  longName[0] = 255;
  QByteArray tail(reinterpret_cast<const char*>(longName.data()), static_cast<qsizetype>(longName.size()));
  Store({{"Zero", 0, 0, 45000.5}, {"Lost", 3, 4, std::nan("")}, {"Far", 3, 4, 1e300}}, tail);
  Show(Hydrogen);
  ToggleResults();
  EXPECT_EQ(Column(1), QStringList({"Zero", "Lost", "Far", "ABCDEFGHIJKLMNOPQRST"}));
  EXPECT_EQ(Column(4)[0], "");
  EXPECT_EQ(Column(0)[1], "");
  EXPECT_EQ(Column(0)[2], "");
  ClickHeader(4);
  EXPECT_EQ(Column(1).back(), "Zero");
  ClickHeader(0);
  EXPECT_EQ(Column(1).mid(2), QStringList({"Lost", "Far"}));
}

TEST(ResultsModel, TheRunInProgressKeepsCountsBeyondSixteenBits) {
  TResultsModel model;
  {
    TResultsModel::TRefill refill(model);
    refill.Add({"One", 1, 32, 45000});
    refill.AddRunInProgress(70'000, 80'000, QDateTime(QDate(2026, 12, 20), QTime(9, 30, 15)));
  }
  EXPECT_EQ(model.Text(1, 1), "You");
  EXPECT_EQ(model.Text(1, 2), "70000");
  EXPECT_EQ(model.Text(1, 3), "80000");
  EXPECT_EQ(model.Text(1, 4), "87" + QLocale().decimalPoint() + "50");
  EXPECT_EQ(model.Text(1, 0), DateText(2026, 12, 20, QTime(9, 30, 15)));
  EXPECT_EQ(model.Text(0, 4), "3" + QLocale().decimalPoint() + "13");
  EXPECT_TRUE(model.IsRunInProgress(1));
  EXPECT_FALSE(model.IsRunInProgress(0));
}

} // namespace
