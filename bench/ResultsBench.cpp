// The results view at scale: results files of 10,000 to 4,000,000 records opened in the view and
// painted, then sorted by every column, each measure in rounds beside its floor, on all the cores
// the benchmark is given and on one of them alone, in turns within each round (Cores.h), each size
// in a process of its own:
//
// - opening against a tight read and decode, written here (TightFloor.h): one read of the file into
//   a buffer, a memcpy of each field into a 40-byte struct, the memory made once as the view's is;
//   and, for the view's first opening, the same with its memory made afresh;
// - each column's first click, which sorts the rows out of the order the column before left them
//   in, against one thread's std::sort of the same keys: the column's value above the row's place,
//   so that sorting them is the stable sort the view does, made from the same arrangement;
// - the peak memory after sorting by every column, less the peak with the view empty, over the
//   records.
//
// The floor's order is checked against the view's after every click. Offscreen unless told
// otherwise; prints the ratios, their middle half, the cores, and whether the goals are met.

#include "Cores.h"
#include "RecordsFile.h"
#include "Spread.h"
#include "TightFloor.h"

#include "MainWindow.h"
#include "platform/application/Application.h"
#include "threads/InParts.h"

#include <QHeaderView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
#include <vector>

#include <sys/resource.h>

namespace {

using bench::Seconds;
using bench::SpreadOf;

constexpr int Columns = TResultsModel::ColumnCount;
constexpr int MostRounds = 12;
const char* const ColumnNames[Columns] = {"date", "name", "correct", "attempted", "%"};
const std::size_t Sizes[] = {10'000, 100'000, 1'000'000, 4'000'000};

int RoundsFor(std::size_t records) { return records >= 4'000'000 ? 5 : records >= 1'000'000 ? 7 : 11; }

// On all the cores, and on one.
constexpr int CoreSets = 2;

struct TFigures {
  int Rounds;
  double FloorOnce[CoreSets][MostRounds];
  double Fill[CoreSets][MostRounds];
  double SortFloor[CoreSets][Columns][MostRounds];
  double FirstClick[CoreSets][Columns][MostRounds];
  double SecondClick[CoreSets][Columns][MostRounds];
  // The view's first opening, whose memory is made then, and the floor with its memory made afresh.
  double FirstOpen;
  double FloorFresh;
  double EmptyPeakKb;
  double PeakKb;
  bool OrdersAgree;
};

double PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

// The floor of a sort: each row's key as the view orders it, made from the floor's records, put
// above the row's place in the view and sorted with std::sort; the new order is taken from the
// places, untimed.
class TSortFloor {
public:
  explicit TSortFloor(const bench::TTightFloor& records) : Records(records), Order(records.Size()) {
    std::map<std::string, std::uint64_t> ranks;
    for (std::size_t i = 0; i < records.Size(); ++i) {
      ranks[Folded(records[i])] = 0;
    }
    std::uint64_t rank = 0;
    for (auto& [name, itsRank] : ranks) {
      itsRank = rank++;
    }
    for (int column = 0; column < Columns; ++column) {
      Values[column].resize(records.Size());
    }
    for (std::size_t i = 0; i < records.Size(); ++i) {
      const bench::TFloorRecord& record = records[i];
      // The date to the second, as its text shows it.
      const double whole = std::trunc(record.Date);
      const std::int64_t ms =
          static_cast<std::int64_t>(whole) * 86'400'000 + std::llround(std::fabs(record.Date - whole) * 86'400'000.0);
      Values[colDate][i] = static_cast<std::uint64_t>(ms / 1000);
      Values[colName][i] = ranks[Folded(record)];
      Values[colCorrect][i] = record.Correct;
      Values[colAttempted][i] = record.Attempted;
      Values[colPercent][i] = (std::uint64_t{record.Correct} * 20'000 + record.Attempted) / (2 * record.Attempted);
    }
    for (auto& values : Values) {
      Largest.push_back(*std::max_element(values.begin(), values.end()));
    }
    ToFileOrder();
  }

  void ToFileOrder() { std::iota(Order.begin(), Order.end(), 0U); }

  // A click's sort: names from A, the rest from the largest, at a first click; the other way round at
  // a second. Returns the seconds std::sort took.
  double Click(int column, bool first) {
    const bool fromLargest = (column != colName) == first;
    std::vector<std::uint64_t> keys(Order.size());
    for (std::size_t position = 0; position < Order.size(); ++position) {
      const std::uint64_t value = Values[column][Order[position]];
      keys[position] = (fromLargest ? Largest[column] - value : value) << 23 | position;
    }
    const double taken = Seconds([&] { std::sort(keys.begin(), keys.end()); });
    std::vector<std::uint32_t> order(Order.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      order[i] = Order[keys[i] & ((1U << 23) - 1)];
    }
    Order = std::move(order);
    return taken;
  }

  // Whether the view shows the floor's order, at a few places.
  bool Agrees(const TResultsModel& view) const {
    for (const std::size_t place : {std::size_t{0}, Order.size() / 3, Order.size() / 2, Order.size() - 1}) {
      const bench::TFloorRecord& record = Records[Order[place]];
      const auto at = static_cast<int>(place);
      if (view.StoredName(at) != std::string_view(record.Name, record.Length) ||
          view.Text(at, colCorrect) != QString::number(record.Correct) ||
          view.Text(at, colAttempted) != QString::number(record.Attempted)) {
        return false;
      }
    }
    return true;
  }

private:
  static std::string Folded(const bench::TFloorRecord& record) {
    std::string name(record.Name, record.Length);
    for (char& c : name) {
      c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    return name;
  }

  const bench::TTightFloor& Records;
  std::vector<std::uint64_t> Values[Columns];
  std::vector<std::uint64_t> Largest;
  std::vector<std::uint32_t> Order;
};

TFigures Measure(int argc, char** argv, const std::string& path, std::size_t count,
                 const std::vector<std::vector<int>>& coreSets) {
  platform::Application app(argc, argv);
  TFigures figures{};
  figures.Rounds = RoundsFor(count);
  figures.OrdersAgree = true;
  bench::TMainWindow mainWindow(QString::fromStdString(path.substr(0, path.rfind('/') + 1)));
  TfrmMain& window = mainWindow.Window;
  window.show();
  QApplication::processEvents();
  // Opened, the view has a current row, as it has once the keyboard has reached it: a sort then
  // finds where that row went.
  const auto open = [&mainWindow] {
    if (mainWindow.btnResults->isChecked()) {
      mainWindow.btnResults->click();
    }
    const double taken = Seconds([&mainWindow] {
      mainWindow.btnResults->click();
      mainWindow.LV->viewport()->repaint();
    });
    mainWindow.LV->setCurrentIndex(mainWindow.LV->model()->index(0, 0));
    return taken;
  };
  const auto click = [&mainWindow](int column) {
    return Seconds([&] {
      emit mainWindow.LV->horizontalHeader()->sectionClicked(column);
      mainWindow.LV->viewport()->repaint();
    });
  };
  // The view opens for the first time and sorts by every column, with nothing of the floor's in
  // memory yet, and the peak is taken; the floor's memory is made after it.
  figures.EmptyPeakKb = PeakKb();
  figures.FirstOpen = open();
  for (int column = 0; column < Columns; ++column) {
    click(column);
    click(column);
  }
  figures.PeakKb = PeakKb();
  figures.FloorFresh = Seconds([&path] { bench::TTightFloor::ReadFresh(path); });
  bench::TTightFloor floor;
  floor.Read(path);
  TSortFloor sortFloor(floor);
  // Rounds of everything in turn, each measure beside its floor, on all the cores and on one in an
  // order that changes from round to round, so that a machine whose speed comes and goes moves both
  // of a pair alike.
  for (int round = 0; round < figures.Rounds; ++round) {
    bench::OnEachSet(round, coreSets, [&](int set) {
      figures.FloorOnce[set][round] = Seconds([&] { floor.Read(path); });
      figures.Fill[set][round] = open();
      sortFloor.ToFileOrder();
      for (int column = 0; column < Columns; ++column) {
        figures.SortFloor[set][column][round] = sortFloor.Click(column, true);
        figures.FirstClick[set][column][round] = click(column);
        figures.OrdersAgree = figures.OrdersAgree && sortFloor.Agrees(window.ResultRows());
        figures.SecondClick[set][column][round] = click(column);
        sortFloor.Click(column, false);
        figures.OrdersAgree = figures.OrdersAgree && sortFloor.Agrees(window.ResultRows());
      }
    });
  }
  return figures;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QTemporaryDir folder;
  const std::vector<std::vector<int>> coreSets = bench::CoreSets();
  std::vector<std::pair<std::size_t, TFigures>> runs;
  for (const std::size_t count : Sizes) {
    const std::string path = folder.filePath(QStringLiteral("results.dat")).toStdString();
    bench::WriteRecords(path, count);
    TFigures figures{};
    if (!bench::InChild(figures, [&] { return Measure(argc, argv, path, count, coreSets); })) {
      std::fprintf(stderr, "the run of %zu records failed\n", count);
      return 1;
    }
    runs.emplace_back(count, figures);
  }
  const auto rounds = [](const double(&values)[MostRounds], int count) {
    return std::vector<double>(std::begin(values), std::begin(values) + count);
  };
  const auto median = [](const std::vector<double>& values) { return bench::Quantile(values, 0.5); };

  std::printf("each figure the median of its rounds' ratios, the middle half of them in brackets; on %s and on\n"
              "%s in turns\n\n",
              bench::CoresNote(coreSets[0]).c_str(), bench::CoresNote(coreSets[1]).c_str());
  std::printf("opening the view and painting it, x the tight floor (its memory made once, as the view's is)\n");
  std::printf("%10s  %-16s %10s %10s  %-40s\n", "records", "cores", "floor ms", "open ms", "x floor");
  bool openMet = true;
  for (const auto& [count, f] : runs) {
    for (int set = 0; set < CoreSets; ++set) {
      const auto fills = rounds(f.Fill[set], f.Rounds);
      const auto floors = rounds(f.FloorOnce[set], f.Rounds);
      const bench::TSpread spread = SpreadOf(bench::Ratios(fills, floors));
      openMet = openMet && (count < 1'000'000 || spread.Median <= 2.5);
      std::printf("%10zu  %-16s %10.2f %10.2f  ", count,
                  bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), 1e3 * median(floors),
                  1e3 * median(fills));
      bench::PrintSpread(spread);
      std::printf("\n");
    }
  }
  std::printf("\nthe view's first opening, its memory made then, x the floor with its memory made afresh\n");
  for (const auto& [count, f] : runs) {
    std::printf("%10zu  %.2fx (%.2f ms, floor %.2f ms)\n", count, f.FirstOpen / f.FloorFresh, 1e3 * f.FirstOpen,
                1e3 * f.FloorFresh);
  }

  std::printf("\neach column's first click, x one thread's std::sort of the same keys\n");
  std::printf("%10s  %-16s", "records", "cores");
  for (const char* name : ColumnNames) {
    std::printf(" %-24s", name);
  }
  std::printf("\n");
  bool sortMet = true;
  for (const auto& [count, f] : runs) {
    for (int set = 0; set < CoreSets; ++set) {
      std::printf("%10zu  %-16s", count, bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str());
      for (int column = 0; column < Columns; ++column) {
        const bench::TSpread spread = SpreadOf(
            bench::Ratios(rounds(f.FirstClick[set][column], f.Rounds), rounds(f.SortFloor[set][column], f.Rounds)));
        // The goal is the sort's: at 10,000 rows a click is mostly the painting of the rows in view.
        sortMet = sortMet && (set == 0 || count < 100'000 || spread.Median <= 1.5);
        std::printf(" %.2fx (%.2fx to %.2fx)    ", spread.Median, spread.Low, spread.High);
      }
      std::printf("\n");
    }
  }
  std::printf("\n%10s  %-16s", "", "ms: first/second");
  for (const char* name : ColumnNames) {
    std::printf(" %-24s", name);
  }
  std::printf("\n");
  for (const auto& [count, f] : runs) {
    for (int set = 0; set < CoreSets; ++set) {
      std::printf("%10zu  %-16s", count, bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str());
      for (int column = 0; column < Columns; ++column) {
        std::printf(" %6.1f/%-6.1f floor %-6.1f", 1e3 * median(rounds(f.FirstClick[set][column], f.Rounds)),
                    1e3 * median(rounds(f.SecondClick[set][column], f.Rounds)),
                    1e3 * median(rounds(f.SortFloor[set][column], f.Rounds)));
      }
      std::printf("\n");
    }
  }

  std::printf("\neach column's first click on %s over on %s: the time on one over the time on all, each round's\n",
              bench::CoresText(coreSets[0]).c_str(), bench::CoresText(coreSets[1]).c_str());
  bool scalingMet = true;
  bool neverSlower = true;
  for (const auto& [count, f] : runs) {
    std::printf("%10zu ", count);
    for (int column = 0; column < Columns; ++column) {
      const bench::TSpread spread =
          SpreadOf(bench::Ratios(rounds(f.FirstClick[1][column], f.Rounds), rounds(f.FirstClick[0][column], f.Rounds)));
      std::printf("  %s %.2fx (%.2fx to %.2fx)", ColumnNames[column], spread.Median, spread.Low, spread.High);
      scalingMet = scalingMet && (count < 1'000'000 || spread.Median >= 1.5);
      // Below the size at which the sort makes threads both run the same code on one thread: there a
      // difference is the machine's, not the threads'.
      neverSlower = neverSlower && (parts::PartsFor(count) == 1 || spread.Median >= 1.0);
    }
    std::printf(parts::PartsFor(count) == 1 ? "   (one thread on both)\n" : "\n");
  }

  std::printf("\npeak memory: the process's peak after opening the view and sorting by every column twice,\n"
              "less its peak with the view empty, over the records\n");
  bool memoryMet = true;
  bool agree = true;
  for (const auto& [count, f] : runs) {
    const double perRecord = (f.PeakKb - f.EmptyPeakKb) * 1024.0 / static_cast<double>(count);
    memoryMet = memoryMet && (count < 1'000'000 || perRecord <= 48);
    agree = agree && f.OrdersAgree;
    std::printf("%10zu  %6.1f bytes a record, %.1f MB in all\n", count, perRecord, f.PeakKb / 1024.0);
  }

  const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
  std::printf("\ngoals:\n");
  std::printf("  opened within 2.5x the tight floor at 1,000,000 and 4,000,000 records: %s\n", verdict(openMet));
  std::printf("  peak memory at most 48 bytes a record at 1,000,000 and 4,000,000 records: %s\n", verdict(memoryMet));
  std::printf("  each first click on one core within 1.5x std::sort of the same keys, from 100,000 records: %s\n",
              verdict(sortMet));
  std::printf("  each first click on %zu cores at least 1.5x faster than on one, at 1,000,000 and 4,000,000: %s\n",
              coreSets[0].size(), verdict(scalingMet));
  std::printf("  no first click slower on %zu cores than on one, where the sort makes threads: %s\n",
              coreSets[0].size(), verdict(neverSlower));
  std::printf("  the view's order the floor's after every click: %s\n", agree ? "yes" : "NO");
  return 0;
}
