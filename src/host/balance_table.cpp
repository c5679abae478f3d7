/*
 * Holds races as rows of named text fields and turns them into CSV and into figures per
 * configuration, level and player. FromRaceLine flattens a race's JSON into a row, WriteCsv and
 * ReadCsv carry rows to text and back, and Summarise groups them into cells. Fields stay text
 * until Row::Number reads them, so rows made from JSON and rows read from CSV are summarised by
 * the same code. Rows need not share the same columns; a missing one reads as empty text or 0.
 */
#include "host/balance_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <tuple>

#include "platform/math/parse_float.h"

namespace zeno {

namespace {

using Json = nlohmann::ordered_json;

// Text of a single value: strings lose their JSON quotes and null becomes empty.
std::string Scalar(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  // The shortest text that reads back as the same number, without a trailing ".0".
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  // Integers and booleans end here, and so do objects or arrays nested in an array, as compact
  // JSON. The replace handler swaps invalid UTF-8 for a replacement character where dump would
  // otherwise throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Nested objects become dotted columns: {"a":{"b":1}} sets "a.b" to "1". An array stays one
// column, so [1,2] gives "1 | 2", and an empty object adds no column.
void Flatten(const std::string& prefix, const Json& value, BalanceTable::Row& row) {
  if (value.is_object()) {
    for (const auto& [key, inner] : value.items())
      Flatten(prefix.empty() ? key : prefix + "." + key, inner, row);
    return;
  }
  if (value.is_array()) {
    std::string joined;
    for (const Json& item : value) {
      if (!joined.empty()) joined += " | ";
      joined += Scalar(item);
    }
    row.Set(prefix, joined);
    return;
  }
  row.Set(prefix, Scalar(value));
}

// Quotes a field only when a comma, quote, line break or outer space could be misread. Inner
// quotes are doubled: say "hi" becomes "say ""hi""".
std::string Quoted(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos &&
      (text.empty() || (text.front() != ' ' && text.back() != ' ')))
    return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// One record of CSV text; false at the end of the input. A quoted field may hold commas, quotes
// (doubled) and line breaks.
bool ReadRecord(std::istream& in, std::vector<std::string>& fields, std::string& error) {
  fields.clear();
  // Checked before reading, so the newline that ends the last record does not produce one more,
  // empty record.
  if (in.peek() == std::char_traits<char>::eof()) return false;
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    if (quoted) {
      if (c != '"') {
        field += static_cast<char>(c);
      } else if (in.peek() == '"') {
        // Two quotes in a row stand for one: this takes the second and stays inside the field.
        field += static_cast<char>(in.get());
      } else {
        quoted = false;
      }
      continue;
    }
    // A quote opens a quoted field only at its start; later in plain text it is an ordinary
    // character.
    if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so it is cleared before the next field.
      field.clear();
      wasQuoted = false;
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      field += static_cast<char>(c);
    }
  }
  // The input ended inside quotes. This returns false just as a normal end does, so callers must
  // look at `error` to tell the two apart.
  if (quoted) {
    error = "a quoted field is not closed";
    return false;
  }
  // The last field has no comma after it. A blank line therefore yields one empty field.
  fields.push_back(std::move(field));
  return true;
}

}  // namespace

const std::string* BalanceTable::Row::Find(const std::string& column) const {
  for (const auto& [name, text] : fields)
    if (name == column) return &text;
  return nullptr;
}

std::string BalanceTable::Row::Text(const std::string& column) const {
  const std::string* text = Find(column);
  return text ? *text : std::string();
}

// A missing column or text that is not a number counts as 0. "true" is 1 because Scalar writes
// JSON booleans as words.
double BalanceTable::Row::Number(const std::string& column) const {
  const std::string* text = Find(column);
  if (text == nullptr) return 0;
  if (*text == "true") return 1;
  return ParseDouble(*text).value_or(0);
}

// Replaces a value in place, so a column keeps its position and its name stays unique in the row.
void BalanceTable::Row::Set(const std::string& column, std::string text) {
  for (auto& [name, value] : fields)
    if (name == column) {
      value = std::move(text);
      return;
    }
  fields.emplace_back(column, std::move(text));
}

std::optional<BalanceTable::Row> BalanceTable::FromRaceLine(const std::string& config,
                                                            const std::string& player, int level, int run,
                                                            std::uint32_t seed, float playerSkill,
                                                            const std::string& line) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value and is
  // refused below.
  const Json race = Json::parse(line, nullptr, false);
  if (race.is_discarded() || !race.is_object()) return std::nullopt;
  Row row;
  // Set before the race's own fields so that these columns come first in the table.
  row.Set(CONFIG, config);
  row.Set(PLAYER, player);
  row.Set(LEVEL, std::to_string(level));
  row.Set(RUN, std::to_string(run));
  row.Set(SEED, std::to_string(seed));
  row.Set(SKILL, fmt::format("{:.3f}", playerSkill));
  // First place counts as a win only in a finished race; a missing field counts as not won.
  const bool won = race.value("finished", false) && race.value("place", 0) == 1;
  row.Set(WON, won ? "1" : "0");
  // The level the race line names is the one played; the report's own column says the same.
  Json fields = race;
  fields.erase("level");
  Flatten("", fields, row);
  return row;
}

// Union of all rows' columns in order of first appearance; the set only tells which names were
// already taken.
std::vector<std::string> BalanceTable::Columns() const {
  std::vector<std::string> columns;
  std::set<std::string> seen;
  for (const Row& row : rows_)
    for (const auto& [name, text] : row.fields)
      if (seen.insert(name).second) columns.push_back(name);
  return columns;
}

// A row lacking a column gets an empty field, so each record has as many fields as the header,
// which ReadCsv insists on.
void BalanceTable::WriteCsv(std::ostream& out) const {
  const std::vector<std::string> columns = Columns();
  for (size_t i = 0; i < columns.size(); ++i)
    out << (i ? "," : "") << Quoted(columns[i]);
  out << '\n';
  for (const Row& row : rows_) {
    for (size_t i = 0; i < columns.size(); ++i)
      out << (i ? "," : "") << Quoted(row.Text(columns[i]));
    out << '\n';
  }
}

// `error` must be empty on entry: text left in it would make the final check refuse a good table.
std::optional<BalanceTable> BalanceTable::ReadCsv(std::istream& in, std::string& error) {
  std::vector<std::string> header;
  if (!ReadRecord(in, header, error)) {
    if (error.empty()) error = "the table is empty";
    return std::nullopt;
  }
  for (const char* required : {CONFIG, PLAYER, LEVEL})
    if (std::find(header.begin(), header.end(), required) == header.end()) {
      error = fmt::format("the table has no column \"{}\"", required);
      return std::nullopt;
    }
  BalanceTable table;
  std::vector<std::string> fields;
  // Counts records with the header as 1, not lines of text, since a quoted field may span several
  // lines.
  for (int line = 2; ReadRecord(in, fields, error); ++line) {
    if (fields.size() != header.size()) {
      error = fmt::format("row {} has {} fields, the header {}", line, fields.size(), header.size());
      return std::nullopt;
    }
    Row row;
    for (size_t i = 0; i < header.size(); ++i)
      row.fields.emplace_back(header[i], std::move(fields[i]));
    table.Add(std::move(row));
  }
  // The loop also stops on an unclosed quote, and then the rows read so far are dropped.
  if (!error.empty()) return std::nullopt;
  return table;
}

// Takes a copy because it sorts. {4, 1, 3} gives 3; {1, 2, 3, 6} gives (2 + 3) / 2 = 2.5.
double BalanceTable::Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<BalanceTable::Cell> BalanceTable::Summarise() const {
  std::map<std::string, int> configOrder;
  std::map<std::string, int> playerOrder;
  for (const Row& row : rows_) {
    // Numbers names by first appearance: the size before insertion is the next number, and emplace
    // leaves a known name unchanged.
    configOrder.emplace(row.Text(CONFIG), static_cast<int>(configOrder.size()));
    playerOrder.emplace(row.Text(PLAYER), static_cast<int>(playerOrder.size()));
  }
  using Key = std::tuple<int, int, int>;
  // The map sorts by configuration, then level, then player, which is the order of the cells
  // returned. A group exists only once a row is added, so front() and the divisions by n below are
  // always valid.
  std::map<Key, std::vector<const Row*>> groups;
  for (const Row& row : rows_)
    groups[{configOrder[row.Text(CONFIG)], static_cast<int>(row.Number(LEVEL)),
            playerOrder[row.Text(PLAYER)]}]
        .push_back(&row);
  std::vector<Cell> cells;
  for (const auto& [key, races] : groups) {
    Cell cell;
    cell.config = races.front()->Text(CONFIG);
    cell.player = races.front()->Text(PLAYER);
    cell.level = std::get<1>(key);
    cell.races = static_cast<int>(races.size());
    std::vector<double> places;
    std::vector<double> seconds;
    double coins = 0, gems = 0, deaths = 0, skill = 0;
    for (const Row* race : races) {
      cell.wins += race->Number(WON) > 0 ? 1 : 0;
      places.push_back(race->Number("place"));
      seconds.push_back(race->Number("seconds"));
      coins += race->Number("coins");
      gems += race->Number("gems");
      deaths += race->Number("deaths");
      skill += race->Number(SKILL);
    }
    const double n = static_cast<double>(cell.races);
    cell.winRate = cell.wins / n;
    cell.medianPlace = Median(std::move(places));
    cell.medianSeconds = Median(std::move(seconds));
    cell.coinsPerRace = coins / n;
    cell.gemsPerRace = gems / n;
    cell.deathsPerRace = deaths / n;
    cell.playerSkill = skill / n;
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace zeno
