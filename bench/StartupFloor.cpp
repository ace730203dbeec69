// The start-up floor: a program of the main window's 27 controls, each as the plain Qt widget of its
// kind (radio groups, panels, labels, pictures, drop-down lists, an edit box, buttons, check boxes, a
// slider, a list view, a status bar, a timer), with the same places, fonts, text colours, texts,
// pictures and visibility, at the first question (a drop-down question), under the same title and
// icon. startup-bench starts it as it starts the program and times both to their first frame.

#include "platform/controls/Looks.h"
#include "resources/ProgramIcon.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

// The main window's own pictures, without their transparency.
QPixmap Picture(const char* name) {
  return QPixmap::fromImage(QImage(QStringLiteral(":/pictures/") + QLatin1String(name)));
}
QIcon Glyph(const char* name) { return QIcon(Picture(name)); }

template <class T> T* Place(QWidget* parent, int left, int top, int width, int height) {
  auto* widget = new T(parent);
  widget->setGeometry(left, top, width, height);
  return widget;
}

QGroupBox* RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int checked) {
  auto* group = new QGroupBox(caption, parent);
  auto* buttons = new QButtonGroup(group);
  const int width = 170 / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    auto* button = Place<QRadioButton>(group, 8 + i * width, 14, width, 18);
    button->setText(items[i]);
    button->setChecked(i == checked);
    buttons->addButton(button, i);
  }
  return group;
}

QComboBox* ElementList(QWidget* parent, int width) {
  auto* list = Place<QComboBox>(parent, 224, 96, width, 24);
  for (int i = 0; i < 33; ++i) {
    list->addItem(QStringLiteral("Element %1").arg(i, 2, 10, QLatin1Char('0')));
  }
  list->setMaxVisibleItems(12);
  return list;
}

// The floor: the main window's 27 controls, each as the plain Qt widget of its kind, with the same
// geometry, fonts, colours, pictures and visibility, and the same texts, at the first question (a
// drop-down question).
class TFloorWindow final : public QMainWindow {
public:
  TFloorWindow() {
    platform::SetLook(this, "Verdana", 11);
    auto* client = new QWidget(this);
    setCentralWidget(client);
    resize(518, 329);

    auto* radTest = RadioGroup(client, QStringLiteral("Test"), {"Names", "Symbols"}, 1);
    radTest->setGeometry(8, 8, 185, 35);
    auto* radQnType = RadioGroup(client, QStringLiteral("Question Type"), {"Text Box", "Drop Down", "Multichoice"}, 1);
    radQnType->setGeometry(198, 8, 313, 35);

    auto* pnlMain = Place<QFrame>(client, 30, 52, 465, 217);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::SetLook(pnlMain, "Verdana", 13, Qt::darkBlue);
    auto* lblQn = Place<QLabel>(pnlMain, 0, 0, 465, 16);
    platform::SetLook(lblQn, "Arial", 13, Qt::darkRed);
    lblQn->setText(QStringLiteral("Select the symbol of the element"));
    auto* lblQnElement = Place<QLabel>(pnlMain, 97, 95, 115, 24);
    platform::SetLook(lblQnElement, "MS Sans Serif", 19, Qt::darkBlue);
    lblQnElement->setText(QStringLiteral("Hydrogen"));
    lblQnElement->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ElementList(pnlMain, 105)->hide();
    ElementList(pnlMain, 49);
    Place<QLineEdit>(pnlMain, 224, 96, 105, 24)->hide();
    auto* grpChoices = Place<QGroupBox>(pnlMain, 224, 24, 145, 161);
    grpChoices->setTitle(QStringLiteral("Choices"));
    platform::SetLook(grpChoices, "MS Sans Serif", 13, Qt::darkBlue);
    for (int i = 0; i < 5; ++i) {
      Place<QCheckBox>(grpChoices, 20, 25 + 25 * i, 31, 18)->setText(QString(QChar('A' + i)));
    }
    grpChoices->hide();
    Place<QLabel>(pnlMain, 0, 24, 100, 127)->setPixmap(Picture("tarvin.bmp"));
    auto* lblAnswer = Place<QLabel>(pnlMain, 0, 194, 465, 23);
    platform::SetLook(lblAnswer, "Verdana", 19, Qt::darkGreen);
    lblAnswer->setAlignment(Qt::AlignCenter);
    auto* imgTick = Place<QLabel>(pnlMain, 376, 93, 32, 32);
    imgTick->setPixmap(Picture("tick.bmp"));
    imgTick->hide();

    auto* btnNext = Place<QPushButton>(client, 395, 279, 120, 30);
    btnNext->setIcon(Glyph("next.bmp"));
    auto* tmrFlash = new QTimer(this);
    tmrFlash->setInterval(300);

    auto* Panel1 = Place<QFrame>(client, 0, 279, 377, 30);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* chkTarvin = Place<QCheckBox>(Panel1, 8, 7, 59, 18);
    chkTarvin->setText(QStringLiteral("Tarvin"));
    chkTarvin->setChecked(true);
    auto* chkFlash = Place<QCheckBox>(Panel1, 105, 7, 87, 18);
    chkFlash->setText(QStringLiteral("Flash Effect"));
    chkFlash->setChecked(true);
    auto* trkFlash = Place<QSlider>(Panel1, 201, 1, 97, 25);
    trkFlash->setOrientation(Qt::Horizontal);
    trkFlash->setRange(100, 800);
    trkFlash->setValue(300);
    trkFlash->setTickPosition(QSlider::TicksBothSides);
    trkFlash->setTickInterval(100);
    for (const auto& [left, glyph] : {std::pair{320, "results.bmp"}, std::pair{349, "info.bmp"}}) {
      auto* button = Place<QToolButton>(Panel1, left, 4, 24, 22);
      button->setAutoRaise(true);
      button->setIcon(Glyph(glyph));
    }

    auto* LV = Place<QTableView>(client, 0, 51, 518, 217);
    auto* rows = new QStandardItemModel(0, 5, LV);
    rows->setHorizontalHeaderLabels({"Date", "Name", "Correct", "Attempted", "%"});
    LV->setModel(rows);
    LV->hide();

    auto* sBar = new QStatusBar(this);
    setStatusBar(sBar);
    sBar->setFixedHeight(19);
    auto* score = new QLabel(QStringLiteral("None attempted"), sBar);
    score->setFixedWidth(100);
    sBar->addWidget(score);
    sBar->addWidget(new QLabel(sBar), 1);
  }
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(resources::ProgramIcon());
  TFloorWindow window;
  window.setWindowTitle(QStringLiteral("Element Tarvin"));
  window.show();
  return QApplication::exec();
}
