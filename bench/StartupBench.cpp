// Start-up of the main window: created, shown and painted up to its first frame with the first
// question asked, beside a floor of the same make: a window built in code from Qt's own widgets, of
// the same kinds and number as the main window's 27 controls, in the same places, fonts and
// visibility, created, shown and painted the same way. Runs on the offscreen platform unless told
// otherwise (which paints into memory, as a real window's backing store does) and prints both times
// and their ratio, against a goal of 1.25.

#include "platform/Application.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QFont Look(const char* family, int pixelHeight) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  return font;
}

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
// geometry, fonts, pictures and visibility at the first question (a drop-down question).
class TFloorWindow final : public QMainWindow {
public:
  TFloorWindow() {
    setFont(Look("Verdana", 11));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    resize(518, 329);

    auto* radTest = RadioGroup(client, QStringLiteral("Test"), {"Names", "Symbols"}, 1);
    radTest->setGeometry(8, 8, 185, 35);
    auto* radQnType = RadioGroup(client, QStringLiteral("Question Type"), {"Text Box", "Drop Down", "Multichoice"}, 1);
    radQnType->setGeometry(198, 8, 313, 35);

    auto* pnlMain = Place<QFrame>(client, 30, 52, 465, 217);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMain->setFont(Look("Verdana", 13));
    Place<QLabel>(pnlMain, 0, 0, 465, 16)->setFont(Look("Arial", 13));
    auto* lblQnElement = Place<QLabel>(pnlMain, 97, 95, 115, 24);
    lblQnElement->setFont(Look("MS Sans Serif", 19));
    lblQnElement->setText(QStringLiteral("Hydrogen"));
    lblQnElement->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ElementList(pnlMain, 105)->hide();
    ElementList(pnlMain, 49);
    Place<QLineEdit>(pnlMain, 224, 96, 105, 24)->hide();
    auto* grpChoices = Place<QGroupBox>(pnlMain, 224, 24, 145, 161);
    grpChoices->setTitle(QStringLiteral("Choices"));
    grpChoices->setFont(Look("MS Sans Serif", 13));
    for (int i = 0; i < 5; ++i) {
      Place<QCheckBox>(grpChoices, 20, 25 + 25 * i, 31, 18)->setText(QString(QChar('A' + i)));
    }
    grpChoices->hide();
    Place<QLabel>(pnlMain, 0, 24, 100, 127)->setPixmap(Picture("tarvin.bmp"));
    auto* lblAnswer = Place<QLabel>(pnlMain, 0, 194, 465, 23);
    lblAnswer->setFont(Look("Verdana", 19));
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

// Creates, shows and paints the window up to its first frame; its destruction is not timed.
template <class TWindow> void ShownToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<TWindow>();
    const TFirstFrame frame(*window);
    window->show();
    while (!frame.Painted()) {
      QCoreApplication::processEvents();
    }
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void FloorWindow(benchmark::State& state) { ShownToFirstFrame<TFloorWindow>(state); }
void MainWindowToFirstQuestion(benchmark::State& state) { ShownToFirstFrame<TfrmMain>(state); }

// Twelve short rounds each, the two benchmarks' rounds interleaved at random (see main), of which the
// median counts: a machine whose load comes and goes then slows both alike, and the median least.
BENCHMARK(FloorWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(12)->ReportAggregatesOnly(true);
BENCHMARK(MainWindowToFirstQuestion)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(12)
    ->ReportAggregatesOnly(true);

// Keeps each benchmark's median time per iteration, so the ratio can be printed after the table.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        Times[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Interleaved rounds unless the command line says otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  platform::Application app(count, arguments.data());
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.Times["FloorWindow"];
  const double startup = reporter.Times["MainWindowToFirstQuestion"];
  if (floor > 0 && startup > 0) {
    const double ratio = startup / floor;
    std::printf("\nfloor (27 Qt widgets, shown and painted): %.0f us\n", floor);
    std::printf("main window to its first question, painted: %.0f us\n", startup);
    std::printf("start-up within 1.25x the floor: %.2fx %s\n", ratio, ratio <= 1.25 ? "met" : "NOT met");
  }
  benchmark::Shutdown();
  return 0;
}
