// The about box: its title, hints and keys, the links it hands to the desktop, what a screen reader
// finds in it, and a screenshot at each scale.

#include "ReaderTree.h"
#include "Screenshots.h"

#include "support/ActiveWindow.h"
#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "platform/application/Application.h"
#include "platform/controls/Link.h"
#include "windows/AboutU.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's handlers and keeps what they were handed.
class TUrlCatcher final : public QObject {
  Q_OBJECT
public:
  // Qt calls the handler by its name through the meta-object, so Catch must stay a slot taking a
  // QUrl, spelled as in this string. Any scheme missing from the list would go on to the real
  // desktop.
  TUrlCatcher() {
    for (const char* scheme : {"mailto", "https", "http"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Catch");
    }
  }
  // Handlers are registered for the whole process, so the schemes here must match those of the
  // constructor, or a later test would still be routed to this catcher.
  ~TUrlCatcher() override {
    for (const char* scheme : {"mailto", "https", "http"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }
  QStringList Caught;

public slots:
  void Catch(const QUrl& url) { Caught << url.toString(); }
};

TEST(AboutU, ShowsTheTitleAndVersionWithTheirHints) {
  TAboutBox box(nullptr);
  EXPECT_EQ(box.windowTitle(), "About...");
  EXPECT_EQ(box.lblProduct->text(), "Element Tarvin ");
  EXPECT_EQ(box.lblShadow->text(), "Element Tarvin ");
  // The title is drawn over its light shadow, one pixel to the right and lower.
  EXPECT_EQ(box.lblProduct->pos(), QPoint(53, 9));
  EXPECT_EQ(box.lblShadow->pos(), QPoint(52, 8));
  EXPECT_EQ(box.lblVer->text(), "version 1.0");
  // QRect::right() is left + width - 1, hence the 1 added to get the outer edge.
  EXPECT_EQ(box.lblVer->geometry().right() + 1, 181);
  EXPECT_EQ(box.gpBox->title(), " Pellinor Ltd ");
  // Two line breaks make three lines of text.
  EXPECT_EQ(box.memCredits->toPlainText().count('\n'), 2);
  EXPECT_TRUE(box.memCredits->isReadOnly());
  EXPECT_TRUE(box.btnOk->isDefault());
  for (QWidget* link : std::initializer_list<QWidget*>{box.lblEmail, box.imgEmail}) {
    EXPECT_EQ(platform::HintOf(link), "email");
    EXPECT_EQ(link->toolTip(), "email");
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  }
  for (QWidget* link : std::initializer_list<QWidget*>{box.lblWWW, box.imgWWW}) {
    EXPECT_EQ(platform::HintOf(link), "Visit the Pellinor Home Page");
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  }
  // The maker is fictitious, and nobody real is ever mailed or visited.
  EXPECT_TRUE(box.lblEmail->text().endsWith(".example"));
  // The host is parsed out first, so the check holds even if the address gains a path.
  EXPECT_TRUE(QUrl(box.lblWWW->text()).host().endsWith(".example"));
}

TEST(AboutU, LinksHandTheirLabelsTextToTheDesktop) {
  // Declared before the box and set before the first click, so that no link reaches a real mail
  // program or browser.
  const TUrlCatcher catcher;
  TAboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(box.lblEmail, Qt::LeftButton);
  QTest::mouseClick(box.imgEmail, Qt::LeftButton);
  QTest::mouseClick(box.lblWWW, Qt::LeftButton);
  QTest::mouseClick(box.imgWWW, Qt::LeftButton);
  const QString mail = "mailto:" + box.lblEmail->text();
  // Label and picture give the same target, so each address is caught twice, in the order of the
  // clicks.
  EXPECT_EQ(catcher.Caught, QStringList({mail, mail, box.lblWWW->text(), box.lblWWW->text()}));
  EXPECT_TRUE(box.isVisible());

  // The targets follow the captions at the moment of the click, whole, whatever their length.
  const QString longPath = QString(500, 'a');
  box.lblWWW->setText("https://elsewhere.example/" + longPath);
  box.lblEmail->setText("someone@elsewhere.example");
  // The pictures are clicked although only the labels were changed: a picture has to read its
  // label's text when pressed, not keep a copy.
  QTest::mouseClick(box.imgWWW, Qt::LeftButton);
  QTest::mouseClick(box.imgEmail, Qt::LeftButton);
  // The first four entries come from the clicks above; the rest are the web address, then the
  // mail.
  EXPECT_EQ(catcher.Caught.mid(4),
            QStringList({"https://elsewhere.example/" + longPath, "mailto:someone@elsewhere.example"}));
}

TEST(AboutU, TabReachesTheLinksAndEnterOrSpaceOpensThem) {
  const TUrlCatcher catcher;
  TAboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // Without an active window QApplication::focusWidget() is null, and the key presses below would
  // have no receiver.
  ASSERT_TRUE(WaitForActiveWindow(&box));
  box.btnOk->setFocus();
  // Starting from OK, four presses of Tab go once round the box and end on OK again; the two
  // pictures are no stops on the way.
  const QList<QWidget*> order{box.memCredits, box.lblEmail, box.lblWWW, box.btnOk};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  const QString mail = "mailto:" + box.lblEmail->text();
  QTest::keyClick(box.lblEmail, Qt::Key_Return);
  QTest::keyClick(box.lblEmail, Qt::Key_Space);
  // The keypad's Enter is a key code of its own, distinct from Key_Return, so it is tried
  // separately.
  QTest::keyClick(box.lblWWW, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(catcher.Caught, QStringList({mail, mail, box.lblWWW->text()}));
  // Opening a link leaves the box open; a click takes no focus from where it was.
  EXPECT_TRUE(box.isVisible());
  // OK holds the focus before the click, so a link that took it would show. The click adds one
  // entry to the three opened by keys.
  box.btnOk->setFocus();
  QTest::mouseClick(box.lblWWW, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), box.btnOk);
  EXPECT_EQ(catcher.Caught.size(), 4);
}

TEST(AboutU, OpensWithTheFocusOnOkAndEnterOrEscapeCloseIt) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    TAboutBox box(nullptr);
    // The answer is set up before exec(), which does not return until the box closes; the lambda
    // runs while exec() is waiting.
    const TModalAnswer answer([&](QWidget* dialog) {
      EXPECT_EQ(QApplication::focusWidget(), box.btnOk);
      QTest::keyClick(dialog->focusWidget(), key);
    });
    // QDialog by itself rejects on Escape, so Accepted for both keys shows that the box treats
    // Escape like OK.
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    // Had the lambda never run, its focus check would be skipped unnoticed.
    EXPECT_TRUE(answer->Shown);
  }
}

TEST(AboutU, ToAReaderLinksAreLinksAndTheRepeatedPicturesAreLeftOut) {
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
    // A reader opens the link through the press action, with neither mouse nor key.
    EXPECT_TRUE(
        Reader(link.Link)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  // The shadow holds the same text as the title and the two pictures the same targets as their
  // labels, so a reader would otherwise meet each of them twice.
  for (QWidget* decoration :
       std::initializer_list<QWidget*>{box.ProgramIcon, box.lblShadow, box.imgEmail, box.imgWWW}) {
    EXPECT_FALSE(InTree(decoration)) << decoration->objectName().toStdString();
  }
  EXPECT_TRUE(InTree(box.lblProduct));
  EXPECT_EQ(Reader(box.gpBox)->role(), QAccessible::Grouping);
  // The visible title has a space at either end, which the name must not carry.
  EXPECT_EQ(Name(box.gpBox), "Pellinor Ltd");
  EXPECT_EQ(Name(box.memCredits), "Postal address");
  // What a reader says of the box as it opens: its title and version.
  EXPECT_EQ(Description(&box), "Element Tarvin, version 1.0");
  ExpectEveryControlNamed(&box, 10);
}

TEST(AboutU, ScreenAboutBoxLeavesAScreenshot) {
  TAboutBox box(nullptr);
  box.show();
  // A box that never gets exposed ends the test here, before a screenshot is kept.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  KeepScreenshot(box, "about-box");
}

} // namespace

#include "AboutUTest.moc"
