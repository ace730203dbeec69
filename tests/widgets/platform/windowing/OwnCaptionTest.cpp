// The caption bar a dialog of fixed size draws itself where Qt would draw one: above the dialog's
// contents, with its title and a close button, moving the dialog when pressed; and on a compositor
// that draws no caption bars, taken by the about box and the message boxes in place of Qt's.

#include "support/ModalAnswer.h"

#include "platform/application/Dialogs.h"
#include "platform/controls/Link.h"
#include "platform/windowing/FormBorder.h"
#include "platform/windowing/OwnCaption.h"
#include "platform/windowing/WindowSystem.h"
#include "windows/AboutU.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QDir>
#include <QLabel>
#include <QSaveFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr int BarHeight = 30;

QWidget* BarOf(QWidget& dialog) { return dialog.findChild<QWidget*>(QStringLiteral("OwnCaption")); }

TEST(OwnCaption, StandsAboveTheAboutBoxsContentsWithTheTitleAndClosesIt) {
  TAboutBox box(nullptr);
  const QSize designed = box.size();
  const QPoint title = box.lblProduct->pos();
  const QPoint ok = box.btnOk->pos();
  platform::GiveOwnCaption(&box);
  EXPECT_FALSE(platform::HasFrame(&box));
  EXPECT_EQ(box.size(), designed + QSize(0, BarHeight));
  EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "it keeps one size";
  EXPECT_EQ(box.lblProduct->pos(), title + QPoint(0, BarHeight));
  EXPECT_EQ(box.btnOk->pos(), ok + QPoint(0, BarHeight));
  QWidget* const bar = BarOf(box);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, designed.width(), BarHeight));

  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // The title is drawn: the bar differs with none.
  const QImage titled = bar->grab().toImage();
  QSaveFile file(QDir(QStringLiteral(ET_ARTIFACTS)).filePath(QStringLiteral("about-box-own-caption.png")));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && box.grab().save(&file, "PNG") && file.commit());
  box.setWindowTitle(QString());
  EXPECT_NE(bar->grab().toImage(), titled);

  // Its only button closes the box, and takes no focus from OK.
  const auto buttons = bar->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons.front()->accessibleName(), "Close");
  EXPECT_EQ(buttons.front()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(buttons.front()->geometry().right(), bar->width() - 1 - 6);
  QTest::mouseClick(buttons.front(), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
}

TEST(OwnCaption, APressOnTheBarMovesTheDialog) {
  TAboutBox box(nullptr);
  platform::GiveOwnCaption(&box);
  box.move(100, 100);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QWidget* const bar = BarOf(box);
  ASSERT_NE(bar, nullptr);
  const QPoint start = box.pos();
  const QPoint from(40, 15);
  QTest::mousePress(bar, Qt::LeftButton, {}, from);
  QTest::mouseMove(bar, from + QPoint(30, 20));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(30, 20));
  EXPECT_EQ(box.pos() - start, QPoint(30, 20));
}

TEST(OwnCaption, AMessageBoxLaysItsContentsOutBelowTheBar) {
  QMessageBox plain(QMessageBox::Warning, "Warning", "Are you sure?", QMessageBox::Yes | QMessageBox::No);
  QMessageBox captioned(QMessageBox::Warning, "Warning", "Are you sure?", QMessageBox::Yes | QMessageBox::No);
  platform::GiveOwnCaption(&captioned);
  for (QMessageBox* box : {&plain, &captioned}) {
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  }
  EXPECT_EQ(captioned.height(), plain.height() + BarHeight);
  const auto* text = captioned.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(text, nullptr);
  EXPECT_GE(text->y(), BarHeight);
  ASSERT_NE(BarOf(captioned), nullptr);
  EXPECT_EQ(BarOf(captioned)->width(), captioned.width());
}

// On a compositor that draws no caption bars (weston, as GNOME's): Qt draws one on the main window,
// which may be resized, and none on the dialogs of fixed size, which draw their own.
TEST(OwnCaptionOnWeston, DialogsOfFixedSizeDrawTheirOwnWhereQtDrawsCaptions) {
  if (!platform::OnWayland()) {
    GTEST_SKIP() << "needs a Wayland compositor that draws no caption bars: the run on weston checks it";
  }
  QWidget owner;
  owner.resize(300, 200);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ASSERT_GT(owner.windowHandle()->frameMargins().top(), 0) << "Qt draws the owner's caption bar";
  EXPECT_TRUE(platform::QtDrawsCaptions());

  TAboutBox box(&owner);
  EXPECT_FALSE(platform::HasFrame(&box));
  EXPECT_NE(BarOf(box), nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.windowHandle()->frameMargins(), QMargins()) << "Qt's caption bar, with minimise and maximise";
  box.close();

  // weston gives no window the focus without a keyboard, so the box is answered once it shows.
  bool captioned = false;
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (shown || !dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) {
      return;
    }
    shown = true;
    captioned = !platform::HasFrame(dialog) && BarOf(*dialog) && dialog->windowHandle()->frameMargins().isNull();
    dialog->close();
  });
  poll.start(5);
  EXPECT_EQ(platform::WarningYesNo(&owner, QStringLiteral("Quit?")), platform::TModalResult::No);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(captioned);
}

} // namespace
