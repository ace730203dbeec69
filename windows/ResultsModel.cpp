/*
 * Serves the results list from rows kept in the order added, with a separate order of row numbers
 * laid over them once a sort is made. Each position the view asks about goes through RowAt to its
 * row, and Text makes the text from the record at that moment. A TRefill replaces the rows between
 * the two reset signals and takes the locale's formats, which stay until the next refill. A sort
 * rearranges the order alone: BeginSort notes the rows that the persistent indexes stand on, and
 * EndSort finds where they went.
 */
#include "ResultsModel.h"

#include "PercentText.h"

#include "files/ProgramFiles.h"
#include "files/StoredDates.h"
#include "platform/application/AnsiText.h"
#include "quiz/Percent.h"
#include "storage/OleDate.h"
#include "threads/InParts.h"

#include <QLocale>

#include <algorithm>

namespace {

// A locale's time format without its time-zone part, which the results never showed.
QString WithoutZone(const QString& format) {
  QString kept;
  bool quoted = false;
  for (const QChar c : format) {
    // Quoted letters are literal text, so a t among them stays: "h 'at' t" becomes "h 'at'", the
    // last blank going with the trim.
    quoted = c == QLatin1Char('\'') ? !quoted : quoted;
    if (quoted || c != QLatin1Char('t')) {
      kept += c;
    }
  }
  return kept.trimmed();
}

// How much of a moment a time format shows: two moments in the same step look the same.
std::int64_t PrecisionOf(const QString& format) {
  const auto shows = [&format](char letter) { return format.contains(QLatin1Char(letter), Qt::CaseInsensitive); };
  // The finest unit decides, so the tests run from fine to coarse: "HH:mm:ss" has hours and
  // minutes too but gives 1000 milliseconds, while "HH:mm" gives 60000.
  if (shows('z')) {
    return 1;
  }
  if (shows('s')) {
    return 1000;
  }
  // Case counts here, as a capital M means the month in Qt's formats.
  if (format.contains(QLatin1Char('m'))) {
    return 60'000;
  }
  return shows('h') ? 3'600'000 : storage::MsPerDay;
}

} // namespace

TResultsModel::TResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and the cells of a table have no rows beneath them.
  return parent.isValid() ? 0 : static_cast<int>(Rows.Size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TResultsModel::Text(int position, int column) const {
  const std::size_t row = RowAt(position);
  switch (column) {
  case colDate: {
    const auto civil = storage::CivilOfOleDate(Rows.Date(row));
    if (!civil) {
      return {};
    }
    const QDateTime moment = DateTimeOf(*civil);
    const QLocale locale;
    const QTime time = moment.time();
    const QString day = locale.toString(moment.date(), DateFormat);
    // Milliseconds do not count: a moment at 00:00:00.400 still shows its date alone.
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    return midnight ? day : day + QLatin1Char(' ') + locale.toString(time, TimeFormat);
  }
  case colName:
    return platform::FromAnsi(Rows.Name(row));
  case colCorrect:
    return QString::number(Rows.Correct(row));
  case colAttempted:
    return QString::number(Rows.Attempted(row));
  case colPercent: {
    const quiz::TPercent percent = quiz::PercentOf(Rows.Correct(row), Rows.Attempted(row));
    return TwoDecimalsText(percent.Numerator, percent.Denominator);
  }
  default:
    return {};
  }
}

// The name's bytes undecoded, as the menu hands them to Files, where Text decodes them for
// display.
std::string_view TResultsModel::StoredName(int row) const { return Rows.Name(RowAt(row)); }

bool TResultsModel::IsRunInProgress(int row) const { return Rows.IsRunInProgress(RowAt(row)); }

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return Text(index.row(), index.column());
  }
  if (role == Qt::TextAlignmentRole) {
    // Relies on the order of the columns: the date and the name come first and stand left, the
    // figures after them are centred.
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() <= colName ? Qt::AlignLeft : Qt::AlignHCenter));
  }
  return {};
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    return {};
  }
  // Indexed by section, so the captions must stay in the order of the columns.
  static const char* const Captions[ColumnCount] = {"Date", "Name", "Correct", "Attempted", "%"};
  if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
    return QString::fromLatin1(Captions[section]);
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (section <= colName ? Qt::AlignLeft : Qt::AlignHCenter));
  }
  return {};
}

TResultsModel::TRefill::TRefill(TResultsModel& model) : Model(model) {
  Model.beginResetModel();
  // The rows' memory stays for the rows to come; the order is made again at the first sort.
  Model.Rows.Clear();
  // With an empty order RowAt takes a position as the row itself; an order left from before would
  // point to rows that are gone.
  Model.Order.clear();
  const QLocale locale;
  Model.DateFormat = locale.dateFormat(QLocale::ShortFormat);
  Model.TimeFormat = WithoutZone(locale.timeFormat(QLocale::LongFormat));
  // Set together with TimeFormat, so the sorter's step matches the times that Text shows.
  Model.Sorter.SetDatePrecision(PrecisionOf(Model.TimeFormat));
}

TResultsModel::TRefill::~TRefill() { Model.endResetModel(); }

void TResultsModel::TRefill::AddFrom(const files::TProgramFiles& files) { files.ReadResults(Model.Rows); }

void TResultsModel::TRefill::AddRunInProgress(std::int32_t correctCount, std::int32_t attemptedCount,
                                              const QDateTime& now) {
  Model.Rows.AddRunInProgress(correctCount, attemptedCount, storage::OleDateOf(CivilOf(now)));
}

// Three rows without an order get 0, 1, 2. After an earlier sort the sizes agree, and the next
// sort starts from the order that one left.
void TResultsModel::TakeOrder() {
  if (Order.size() != Rows.Size()) {
    Order.resize(Rows.Size());
    for (std::size_t i = 0; i < Order.size(); ++i) {
      Order[i] = static_cast<std::uint32_t>(i);
    }
  }
}

TResultsModel::TPersistentRows TResultsModel::BeginSort() {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Asked only now: a view's selection becomes persistent indexes as the change begins.
  TPersistentRows moved{persistentIndexList(), {}};
  moved.Rows.reserve(static_cast<std::size_t>(moved.Indexes.size()));
  for (const QModelIndex& index : moved.Indexes) {
    // Row numbers stay the same through a sort while positions change: with the order 2, 0, 1 an
    // index at position 0 is noted as row 2.
    moved.Rows.push_back(static_cast<std::uint32_t>(RowAt(index.row())));
  }
  return moved;
}

void TResultsModel::EndSort(const TPersistentRows& moved) {
  // Views hold a few persistent indexes, on fewer rows: one pass over the order finds them all, in
  // parts on several threads for many rows, each row being at one place only.
  std::vector<std::uint32_t> wanted = moved.Rows;
  std::sort(wanted.begin(), wanted.end());
  // Selected cells of one row all note the same row, so the duplicates go and each row wanted has
  // one slot in positions.
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<int> positions(wanted.size());
  if (!wanted.empty()) {
    parts::For(Order.size(), [&](std::size_t first, std::size_t last) {
      for (std::size_t position = first; position < last; ++position) {
        const auto found = std::lower_bound(wanted.begin(), wanted.end(), Order[position]);
        if (found != wanted.end() && *found == Order[position]) {
          // If the order is now 1, 2, 0, row 2 gets position 1. No two threads write the same
          // slot, so no lock is needed.
          positions[static_cast<std::size_t>(found - wanted.begin())] = static_cast<int>(position);
        }
      }
    });
  }
  QModelIndexList to;
  to.reserve(moved.Indexes.size());
  for (qsizetype i = 0; i < moved.Indexes.size(); ++i) {
    // The row is sure to be found, since wanted was made from these same rows.
    const auto found = std::lower_bound(wanted.begin(), wanted.end(), moved.Rows[static_cast<std::size_t>(i)]);
    to.push_back(index(positions[static_cast<std::size_t>(found - wanted.begin())], moved.Indexes[i].column()));
  }
  // The two lists match by place, and the indexes must be moved before layoutChanged, when the
  // views read them again.
  changePersistentIndexList(moved.Indexes, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
