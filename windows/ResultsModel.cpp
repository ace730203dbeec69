#include "ResultsModel.h"

#include "UtilsU.h"

#include "letters/FoldAZ.h"
#include "platform/AnsiText.h"
#include "quiz/Score.h"
#include "storage/OleDate.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t MsPerDay = storage::MsPerDay;
constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();

// A locale's time format without its time-zone part, which the results never showed.
QString WithoutZone(const QString& format) {
  QString kept;
  bool quoted = false;
  for (const QChar c : format) {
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
  if (shows('z')) {
    return 1;
  }
  if (shows('s')) {
    return 1000;
  }
  if (format.contains(QLatin1Char('m'))) {
    return 60'000;
  }
  return shows('h') ? 3'600'000 : MsPerDay;
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
  const std::int64_t quotient = value / by;
  return quotient * by > value ? quotient - 1 : quotient;
}

// The percentage's numerator; the text and the sort key are both made from it and Attempted.
std::int32_t PercentNumerator(const TResultRow& row) { return quiz::TimesHundred(row.Correct); }

} // namespace

TResultRow RowOf(const storage::TResultRec& record) {
  TResultRow row;
  row.Date = record.Date;
  row.Correct = record.Correct;
  row.Attempted = record.Attempted;
  row.NameLength = static_cast<std::uint8_t>(std::min(record.Name.size(), row.Name.size()));
  std::memcpy(row.Name.data(), record.Name.data(), row.NameLength);
  return row;
}

TResultRow RunRow(std::int32_t correctCount, std::int32_t attemptedCount, const QDateTime& now) {
  TResultRow row = RowOf({"You", 0, 0, storage::OleDateOf(CivilOf(now))});
  row.Correct = correctCount;
  row.Attempted = attemptedCount;
  return row;
}

TResultsModel::TResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Order.size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TResultsModel::Text(int row, int column) const {
  const TResultRow& result = Rows[Order[static_cast<std::size_t>(row)]];
  switch (column) {
  case colDate: {
    const auto civil = storage::CivilOfOleDate(result.Date);
    if (!civil) {
      return {};
    }
    const QDateTime moment = DateTimeOf(*civil);
    const QLocale locale;
    const QTime time = moment.time();
    const QString day = locale.toString(moment.date(), DateFormat);
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    return midnight ? day : day + QLatin1Char(' ') + locale.toString(time, TimeFormat);
  }
  case colName:
    return platform::FromAnsi(std::string_view(result.Name.data(), result.NameLength));
  case colCorrect:
    return QString::number(result.Correct);
  case colAttempted:
    return QString::number(result.Attempted);
  case colPercent:
    return TwoDecimalsText(PercentNumerator(result), result.Attempted);
  default:
    return {};
  }
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return Text(index.row(), index.column());
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() <= colName ? Qt::AlignLeft : Qt::AlignHCenter));
  }
  return {};
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    return {};
  }
  static const char* const Captions[ColumnCount] = {"Date", "Name", "Correct", "Attempted", "%"};
  if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
    return QString::fromLatin1(Captions[section]);
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (section <= colName ? Qt::AlignLeft : Qt::AlignHCenter));
  }
  return {};
}

TResultsModel::TRefill::TRefill(TResultsModel& model, std::size_t expectedRows) : Model(model) {
  // Room for the rows a file's size promises, within reason: a damaged or sparse file may promise
  // far more than it holds. Made before the reset begins, so that a failure here leaves no reset open.
  constexpr std::size_t Plenty = 4'000'000;
  Model.Rows.reserve(std::min(expectedRows, Plenty));
  Model.beginResetModel();
  Model.Rows.clear();
  Model.Order.clear();
  const QLocale locale;
  Model.DateFormat = locale.dateFormat(QLocale::ShortFormat);
  Model.TimeFormat = WithoutZone(locale.timeFormat(QLocale::LongFormat));
  Model.DatePrecisionMs = PrecisionOf(Model.TimeFormat);
}

TResultsModel::TRefill::~TRefill() {
  Model.Order.resize(Model.Rows.size());
  for (std::size_t i = 0; i < Model.Order.size(); ++i) {
    Model.Order[i] = static_cast<std::uint32_t>(i);
  }
  Model.endResetModel();
}

namespace {
// Characters from..from + 7 of a name as one big-endian word, a to z as capitals, zeros past its end.
std::uint64_t NameWord(const TResultRow& row, std::size_t from) {
  std::array<unsigned char, 8> folded{};
  for (std::size_t i = from; i < std::min<std::size_t>(row.NameLength, from + 8); ++i) {
    folded[i - from] = static_cast<unsigned char>(letters::FoldAZ(row.Name[i]));
  }
  std::uint64_t value = 0;
  std::memcpy(&value, folded.data(), sizeof value);
  return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}
} // namespace

TResultsModel::TNameKey TResultsModel::NameKey(std::uint32_t row) const {
  const TResultRow& result = Rows[row];
  return {NameWord(result, 0), NameWord(result, 8), static_cast<std::uint32_t>(NameWord(result, 16) >> 32),
          result.NameLength};
}

TResultsModel::TNamePrefix TResultsModel::NamePrefix(std::uint32_t row) const { return {NameWord(Rows[row], 0)}; }

std::vector<std::uint32_t> TResultsModel::PositionsOfRows() const {
  std::vector<std::uint32_t> positions(Order.size());
  for (std::uint32_t position = 0; position < Order.size(); ++position) {
    positions[Order[position]] = position;
  }
  return positions;
}

TResultsModel::TEntries<TResultsModel::TNumberKey> TResultsModel::NumberKeys(int column) const {
  const std::vector<std::uint32_t> positions = PositionsOfRows();
  TEntries<TNumberKey> entries(Rows.size());
  for (std::uint32_t index = 0; index < Rows.size(); ++index) {
    const TResultRow& row = Rows[index];
    TNumberKey key = 0;
    switch (column) {
    case colDate: {
      // The moment cut to what its text shows: dates that read the same compare equal.
      const auto decoded = storage::DecodeOleDate(row.Date);
      key = decoded ? FloorDivide(decoded->Day * MsPerDay + decoded->Ms, DatePrecisionMs) : Lowest;
      break;
    }
    case colCorrect:
      key = row.Correct;
      break;
    case colAttempted:
      key = row.Attempted;
      break;
    default:
      key = quiz::Hundredths(PercentNumerator(row), row.Attempted).value_or(Lowest);
      break;
    }
    entries[index] = {key, positions[index], index};
  }
  return entries;
}
