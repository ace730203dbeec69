// The windows as a screen reader reads them through Qt's accessibility: every control on show named,
// with its role and its hint as its description, the pictures that say nothing left out, the answer
// controls named by the question, symbols spelled, the keys in the descriptions, and the verdict with
// the score in Next's description by the time Next takes the focus, which is when a reader speaks it.

#include "MainWindowFixture.h"

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Link.h"
#include "windows/AboutU.h"

#include "components/ZKShapedForm.h"
#include "windows/AddNameU.h"
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QLineEdit>
#include <QToolButton>

#include <QAccessible>
#include <QMenu>

#include <functional>

namespace {

QAccessibleInterface* Reader(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
QString Name(QObject* object) { return Reader(object)->text(QAccessible::Name); }
QString Description(QObject* object) { return Reader(object)->text(QAccessible::Description); }

// Every interface a reader finds on show under root, root included.
void WalkShown(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
  if (!root || root->state().invisible) {
    return;
  }
  visit(root);
  for (int index = 0; index < root->childCount(); ++index) {
    WalkShown(root->child(index), visit);
  }
}

// What a learner operates, or a picture: each must have a name.
void ExpectEveryControlNamed(QWidget* window, int atLeast) {
  const QList<QAccessible::Role> controls{QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
                                          QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::Slider,
                                          QAccessible::Table,      QAccessible::Link,         QAccessible::Graphic,
                                          QAccessible::Grouping,   QAccessible::StatusBar,    QAccessible::Dialog};
  int seen = 0;
  WalkShown(Reader(window), [&](QAccessibleInterface* shown) {
    ++seen;
    if (controls.contains(shown->role())) {
      EXPECT_FALSE(shown->text(QAccessible::Name).isEmpty())
          << "role " << shown->role() << ", object " << shown->object()->objectName().toStdString();
    }
  });
  EXPECT_GE(seen, atLeast);
}

bool InTree(QWidget* widget) {
  QAccessibleInterface* parent = Reader(widget->parentWidget());
  for (int index = 0; index < parent->childCount(); ++index) {
    if (parent->child(index)->object() == widget) {
      return true;
    }
  }
  return false;
}

class ScreenReader : public MainWindowFixture {
protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Form->btnNext->installEventFilter(&Hearing);
  }

  // What Next says each time it takes the focus.
  class THearing final : public QObject {
  public:
    QStringList Heard;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::FocusIn) {
        Heard << Description(watched);
      }
      return false;
    }
  } Hearing;

  // Answers with the given move and checks that Next took the focus saying the verdict.
  void ExpectVerdict(const std::function<void()>& answer, const QString& verdict) {
    const qsizetype before = Hearing.Heard.size();
    answer();
    const QStringList heard = Hearing.Heard.mid(before);
    ASSERT_FALSE(heard.isEmpty()) << "Next never took the focus";
    for (const QString& said : heard) {
      EXPECT_EQ(said, verdict);
    }
    EXPECT_EQ(Focus(), Form->btnNext);
    EXPECT_EQ(Name(Form->btnNext), "Next Question");
  }
};

TEST_F(ScreenReader, EveryControlHasANameARoleAndItsHintAsDescription) {
  Show(Hydrogen);
  const struct {
    QWidget* Control;
    QAccessible::Role Role;
    const char* Name;
    const char* Description;
  } cases[] = {
      {Form->radTest, QAccessible::Grouping, "Test", "Ask Questions about Names or Symbols"},
      {Form->radTest->Button(0), QAccessible::RadioButton, "Names", "Ask Questions about Names or Symbols"},
      {Form->radQnType, QAccessible::Grouping, "Question Type", "Set the way questions are asked"},
      {Form->radQnType->Button(2), QAccessible::RadioButton, "Multichoice", "Set the way questions are asked"},
      {Form->cboESymbol, QAccessible::ComboBox, "Select the symbol of the element: Hydrogen", ""},
      {Form->btnNext, QAccessible::Button, "Next Question", "Next Question"},
      {Form->chkTarvin, QAccessible::CheckBox, "Tarvin", "Show or Hide the Tarvin graphic"},
      {Form->chkFlash, QAccessible::CheckBox, "Flash Effect", "Flash when the Correct Answer is chosen"},
      {Form->trkFlash, QAccessible::Slider, "Flash Interval", ""},
      {Form->btnResults, QAccessible::CheckBox, "Results", "Results (Alt+R)"},
      {Form->btnInfo, QAccessible::Button, "Version and Contact Information",
       "Version and Contact Information (Alt+I)"},
      {Form->LV, QAccessible::Table, "Results",
       "Click the Title to Sort. From the keyboard: Left and Right choose a column, Space sorts by it; the Menu key "
       "opens the row's menu, Ctrl+P the learner's progress"},
      {Form->imgTick, QAccessible::Graphic, "You got it Right!", "You got it Right!"},
      {Form->lblAnswer, QAccessible::StaticText, "", "Answer"},
      {Form->sBar, QAccessible::StatusBar, "None attempted", ""},
  };
  for (const auto& c : cases) {
    const std::string control = c.Control->objectName().toStdString() + " " + c.Name;
    EXPECT_EQ(Reader(c.Control)->role(), c.Role) << control;
    EXPECT_EQ(Name(c.Control), c.Name) << control;
    EXPECT_EQ(Description(c.Control), c.Description) << control;
  }
  ExpectEveryControlNamed(Window.get(), 20);
  // The mascot says nothing and is left out; the tick tells a right answer and stays in.
  EXPECT_FALSE(InTree(Form->imgTarvin));
  EXPECT_TRUE(InTree(Form->imgTick));
  // A panel is not a window frame to a reader.
  EXPECT_EQ(Reader(Form->pnlMain)->role(), QAccessible::Pane);
  // The status bar is named by the score and does not read it a second time as its child.
  QAccessibleInterface* bar = Reader(Form->sBar);
  for (int index = 0; index < bar->childCount(); ++index) {
    EXPECT_NE(bar->child(index)->text(QAccessible::Name), "None attempted") << index;
  }

  // The flash interval's hint follows the track bar, and its description with it.
  Form->trkFlash->setValue(450);
  EXPECT_EQ(Description(Form->trkFlash), "Flash Interval: 0.45 s");
}

TEST_F(ScreenReader, AnswerControlsAreNamedByTheQuestionAndNextSaysTheVerdict) {
  Show(Hydrogen);
  // A learner picks from the list that has the focus, by mouse or keys. A pick names the list no
  // differently: its item is its value.
  Form->cboESymbol->setFocus();
  ExpectVerdict([&] { Pick(Form->cboESymbol, "He"); }, "Wrong. The answer is capital H. 0 of 1, 0%");
  EXPECT_EQ(Name(Form->cboESymbol), "Select the symbol of the element: Hydrogen");
  // The item is its value, spelled as the list's items are.
  EXPECT_EQ(Reader(Form->cboESymbol)->text(QAccessible::Value), "capital H, e");
  EXPECT_EQ(Name(Form->sBar), "0 / 1 = 0%");

  Next({Helium});
  EXPECT_EQ(Description(Form->btnNext), "Next Question");
  EXPECT_EQ(Name(Form->cboESymbol), "Select the symbol of the element: Helium");
  Form->cboESymbol->setFocus();
  ExpectVerdict([&] { Pick(Form->cboESymbol, "He"); }, "You got it Right! The answer is capital H, e. 1 of 2, 50%");
  EXPECT_EQ(Name(Form->sBar), "1 / 2 = 50%");

  ChooseQuestionType(0, {Lithium});
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(Name(Form->txtResponse), "Type in the symbol of the element and Press Enter: Lithium");
  ExpectVerdict([&] { TypeAndEnter("Li"); }, "You got it Right! The answer is capital L, i. 2 of 3, 67%");

  // He as the element, answer in slot C; Space on a focused choice answers as a click does.
  ChooseQuestionType(2, {Helium, 2, 1, 0, 0, 2, 3, 2, 4});
  EXPECT_EQ(Name(Form->grpChoices), "Click the symbol of the element: Helium");
  EXPECT_EQ(Name(Form->chkA), "capital H");
  EXPECT_EQ(Form->chkA->Caption(), "H");
  Form->chkA->setFocus();
  ExpectVerdict([&] { QTest::keyClick(Form->chkA, Qt::Key_Space); }, "Wrong. The answer is capital H, e. 2 of 4, 50%");
  EXPECT_FALSE(Form->chkA->Checked());
  EXPECT_FALSE(Form->grpChoices->isEnabled());
  // And so does Enter; Li in slot A.
  Next({Lithium, 0, 0, 1, 3, 4});
  Form->chkA->setFocus();
  ExpectVerdict([&] { QTest::keyClick(Form->chkA, Qt::Key_Return); },
                "You got it Right! The answer is capital L, i. 3 of 5, 60%");
  EXPECT_FALSE(Form->chkA->Checked());
  EXPECT_EQ(Score(), "3 / 5 = 60%");
  EXPECT_EQ(Name(Form->sBar), Score());
}

TEST(AboutBoxReader, LinksAreLinksAndTheRepeatedPicturesAreLeftOut) {
  TAboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  const struct {
    QWidget* Link;
    const char* Name;
    const char* Description;
  } links[] = {{box.lblEmail, "info@pellinor.example", "email"},
               {box.lblWWW, "https://pellinor.example", "Visit the Pellinor Home Page"}};
  for (const auto& link : links) {
    EXPECT_EQ(Reader(link.Link)->role(), QAccessible::Link);
    EXPECT_EQ(Name(link.Link), link.Name);
    EXPECT_EQ(Description(link.Link), link.Description);
    EXPECT_TRUE(
        Reader(link.Link)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  for (QWidget* decoration :
       std::initializer_list<QWidget*>{box.ProgramIcon, box.lblShadow, box.imgEmail, box.imgWWW}) {
    EXPECT_FALSE(InTree(decoration)) << decoration->objectName().toStdString();
  }
  EXPECT_TRUE(InTree(box.lblProduct));
  EXPECT_EQ(Reader(box.gpBox)->role(), QAccessible::Grouping);
  EXPECT_EQ(Name(box.gpBox), "Pellinor Ltd");
  EXPECT_EQ(Name(box.memCredits), "Postal address");
  // What a reader says of the box as it opens: its title and version.
  EXPECT_EQ(Description(&box), "Element Tarvin, version 1.0");
  ExpectEveryControlNamed(&box, 10);
}

TEST(NameDialogReader, TheNameBoxHasThePromptOfThePicture) {
  TfrmName dialog(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(Name(&dialog), "Add your name");
  EXPECT_EQ(Name(dialog.txtName), "Please type your name:");
  EXPECT_EQ(Name(dialog.SpeedButton1), "Close");
  EXPECT_FALSE(InTree(dialog.ZKShapedForm1));
  ExpectEveryControlNamed(&dialog, 3);
}

} // namespace
