#include "ReviewMenu.h"

#include "LearnerU.h"

#include "files/ProgramFiles.h"
#include "platform/application/Application.h"
#include "platform/controls/Keys.h"
#include "quiz/Question.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

TReviewMenu::TReviewMenu(const TControls& controls, const files::TProgramFiles& files, QWidget* window)
    : QObject(window), Form(controls), Files(files), Window(window), pmnQuestion(new QMenu(window)),
      mnuReview(new QAction(QStringLiteral("Ask more often what I &miss"), this)) {
  pmnQuestion->setObjectName(QStringLiteral("pmnQuestion"));
  mnuReview->setObjectName(QStringLiteral("mnuReview"));
  mnuReview->setCheckable(true);
  pmnQuestion->addAction(mnuReview);
  // Once the menu has closed and given the focus back, so the dialog it may open keeps the focus.
  connect(mnuReview, &QAction::triggered, this, platform::Guarded([this] { mnuReviewClick(); }), Qt::QueuedConnection);
  // The controls' requests for a menu that they do not answer themselves come up to the client.
  Form.Client->installEventFilter(this);
  Form.txtResponse->installEventFilter(this);
}

bool TReviewMenu::IsOn() const { return mnuReview->isChecked(); }

void TReviewMenu::Restore(bool on) {
  mnuReview->setChecked(on);
  if (on) {
    QTimer::singleShot(0, this, platform::Guarded([this] { TurnOn(); }));
  }
}

bool TReviewMenu::OpensAt(const QPoint& clientPoint) const {
  QWidget* under = Form.Client->childAt(clientPoint);
  // A right press on an option is an answer, as it has always been.
  return under && (under == Form.pnlMain || Form.pnlMain->isAncestorOf(under)) && under != Form.grpChoices &&
         !Form.grpChoices->isAncestorOf(under);
}

bool TReviewMenu::eventFilter(QObject* watched, QEvent* event) {
  // The type first: as the window goes, its controls are gone before this filter, and the events of
  // their going come here too.
  if ((event->type() != QEvent::ContextMenu && event->type() != QEvent::KeyPress) || !Form.pnlMain->isVisible()) {
    return false;
  }
  if (event->type() == QEvent::ContextMenu) {
    const auto* request = static_cast<QContextMenuEvent*>(event);
    const bool byKeyboard = request->reason() != QContextMenuEvent::Mouse;
    if (watched == Form.txtResponse) {
      // The text box's own menu, with the item at its foot; gone once closed.
      QMenu* menu = Form.txtResponse->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->addSeparator();
      menu->addAction(mnuReview);
      PopupAt(menu, byKeyboard ? KeyboardPoint() : request->globalPos(), byKeyboard);
      return true;
    }
    if (watched == Form.Client && (byKeyboard || OpensAt(request->pos()))) {
      PopupAt(pmnQuestion, byKeyboard ? KeyboardPoint() : request->globalPos(), byKeyboard);
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && watched == Form.Client &&
      platform::OpensContextMenu(static_cast<QKeyEvent*>(event))) {
    PopupAt(pmnQuestion, KeyboardPoint(), true);
    return true;
  }
  return false;
}

QPoint TReviewMenu::KeyboardPoint() const {
  const QWidget* focus = Window->focusWidget();
  if (!focus || !focus->isVisible()) {
    focus = Form.pnlMain;
  }
  return focus->mapToGlobal(QPoint(0, focus->height()));
}

void TReviewMenu::PopupAt(QMenu* menu, const QPoint& global, bool byKeyboard) {
  menu->popup(global);
  if (byKeyboard) {
    // As a menu opened from the keyboard does, it starts on its first item, which a reader says.
    for (QAction* action : menu->actions()) {
      if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
        menu->setActiveAction(action);
        break;
      }
    }
  }
}

void TReviewMenu::mnuReviewClick() {
  if (mnuReview->isChecked()) {
    TurnOn();
  } else {
    Name.clear();
    emit ReviewChanged(std::nullopt);
  }
}

void TReviewMenu::TurnOn() {
  const std::optional<std::string> learner = TfrmLearner::Ask(Window, Name.empty() ? Files.LastStoredName() : Name);
  if (!learner) {
    mnuReview->setChecked(false);
    Name.clear();
    emit ReviewChanged(std::nullopt);
    return;
  }
  Name = *learner;
  emit ReviewChanged(quiz::TTestBoxes());
  // The answers file may be damaged or held: the error box says so, and the drill goes on from this
  // run's answers alone.
  emit ReviewChanged(StoredBoxes(Name));
}

quiz::TTestBoxes TReviewMenu::StoredBoxes(const std::string& learner) const {
  quiz::TTestBoxes boxes;
  for (const int test : {int{quiz::tkNames}, int{quiz::tkSymbols}}) {
    boxes[static_cast<std::size_t>(test)] = Files.LearnerBoxes(learner, test);
  }
  return boxes;
}
