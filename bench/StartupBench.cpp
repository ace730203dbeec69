// Start-up of the main window: created, shown and painted up to its first frame with the first
// question asked, beside a floor of the same make: a window built in code from Qt's own widgets, of
// the same kinds and number as the main window's 27 controls, in the same places, fonts, colours,
// texts, pictures and visibility, created, shown and painted the same way. Runs on the offscreen
// platform unless told otherwise (which paints into memory, as a real window's backing store does)
// and prints both times and their ratio, against a goal of 1.25.

#include "platform/Application.h"
#include "platform/Looks.h"
#include "windows/QuizU.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// The main window's own pictures, without their transparency, decoded afresh each time as at a real
// start (QPixmap's own loading would find them in its cache from the round before).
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

// Counts the paint events of one window; its first frame is complete once the event loop has gone
// round with one painted.
class TFirstFrame final : public QObject {
public:
  explicit TFirstFrame(QWidget& window) { window.installEventFilter(this); }
  bool Painted() const { return Paints > 0; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  int Paints = 0;
};

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Creates, shows and paints the window up to its first frame and returns the CPU time that took; the
// window's destruction is not timed. A real start finds Qt's cache of drawn pieces empty, and so
// does each round.
template <class TWindow> double ShownToFirstFrame() {
  const double start = ThreadCpuMicroseconds();
  auto window = std::make_unique<TWindow>();
  const TFirstFrame frame(*window);
  window->show();
  while (!frame.Painted()) {
    QCoreApplication::processEvents();
  }
  const double taken = ThreadCpuMicroseconds() - start;
  window.reset();
  QCoreApplication::processEvents();
  QPixmapCache::clear();
  return taken;
}

// Qt's offscreen platform says at every window that it cannot pass size limits on to a window
// system it does not have; that says nothing here.
QtMessageHandler PassOn = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support propagateSizeHints"))) {
    return;
  }
  if (PassOn) {
    PassOn(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  PassOn = qInstallMessageHandler(QuietOffscreen);
  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  // Rounds in pairs, one window of each in a random order, so that a machine whose speed comes and
  // goes, as a shared one's does from one millisecond to the next, slows both of a pair alike; each
  // pair gives a ratio, and the median of those counts. The first pairs warm the caches up and are
  // not counted.
  constexpr int WarmUpPairs = 20;
  constexpr int Pairs = 400;
  std::mt19937 random(7);
  std::vector<double> floors;
  std::vector<double> startups;
  std::vector<double> ratios;
  for (int pair = 0; pair < WarmUpPairs + Pairs; ++pair) {
    double floor = 0;
    double startup = 0;
    if (random() % 2 == 0) {
      floor = ShownToFirstFrame<TFloorWindow>();
      startup = ShownToFirstFrame<TfrmMain>();
    } else {
      startup = ShownToFirstFrame<TfrmMain>();
      floor = ShownToFirstFrame<TFloorWindow>();
    }
    if (pair >= WarmUpPairs) {
      floors.push_back(floor);
      startups.push_back(startup);
      ratios.push_back(startup / floor);
    }
  }
  const double ratio = Quantile(ratios, 0.5);
  std::printf("%d pairs, medians of CPU time:\n", Pairs);
  std::printf("floor (27 Qt widgets, shown and painted): %.0f us\n", Quantile(floors, 0.5));
  std::printf("main window to its first question, painted: %.0f us\n", Quantile(startups, 0.5));
  std::printf("ratio of a pair: median %.2fx, middle half %.2fx to %.2fx\n", ratio, Quantile(ratios, 0.25),
              Quantile(ratios, 0.75));
  std::printf("start-up within 1.25x the floor: %.2fx %s\n", ratio, ratio <= 1.25 ? "met" : "NOT met");
  return 0;
}
