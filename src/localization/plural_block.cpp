/*
 * Finds plural blocks in a text and picks the wording that fits a count. ReplaceAll uses Find to
 * locate the blocks and a callback to turn each into text; Resolve does the choosing and reports
 * failure through a status, leaving any logging to the caller. The pieces passed around inside are
 * views into the caller's text, so that text must outlive them.
 */
#include "localization/plural_block.h"

#include <cstdlib>
#include <limits>
#include <map>

namespace zeno {
namespace {

// Empty pieces are kept, so n separators give n + 1 pieces and an empty text gives one. The field
// and bound counts checked below rely on this.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (separators.find(text[i]) == std::string_view::npos) continue;
    pieces.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The remainder of a negative number is negative in C++, so the sign is flipped: -21 gives 1.
long long LastDigit(long long n) {
  return n < 0 ? -(n % 10) : n % 10;
}

// One "selector=text" rule against the count. Empty result: the rule is malformed.
std::optional<bool> RuleMatches(std::string_view selector, long long count) {
  std::vector<std::string_view> bounds = Split(selector, "-");
  // A "-" is read as the range mark, so "-1" has an empty lower bound and is malformed.
  if (bounds.size() != 1 && bounds.size() != 2) return std::nullopt;
  const bool lastDigits = !bounds[0].empty() && bounds[0].front() == '*';
  if (lastDigits) bounds[0].remove_prefix(1);
  std::optional<long long> lo = PluralBlock::ParseWholeNumber(bounds[0]);
  // A single number is a range with equal ends, so one comparison serves both forms.
  std::optional<long long> hi = bounds.size() == 2 ? PluralBlock::ParseWholeNumber(bounds[1]) : lo;
  if (!lo || !hi) return std::nullopt;
  long long n = count;
  if (lastDigits) {
    // For "*2-4" a count of 23 becomes 3, which lies within 2 to 4.
    n = LastDigit(n);
    *lo = LastDigit(*lo);
    *hi = LastDigit(*hi);
  }
  return *lo <= n && n <= *hi;
}

PluralBlock::Result Malformed(size_t fieldCount) {
  return {PluralBlock::Status::Malformed, {}, fieldCount};
}

}  // namespace

std::optional<long long> PluralBlock::ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  constexpr long long LIMIT = std::numeric_limits<int>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping here keeps the next multiplication far from overflow. One above the int maximum is
    // let through for now because -2147483648 is valid; the check after the loop rejects it
    // without a minus sign.
    if (value > LIMIT + 1) return std::nullopt;
  }
  if (!negative && value > LIMIT) return std::nullopt;
  return negative ? -value : value;
}

PluralBlock::Result PluralBlock::Resolve(std::string_view block, const LocalizationArgs& vars) {
  std::vector<std::string_view> pieces = Split(block, "[]");
  // "[0;1=key;keys]" splits into an empty piece, the content and another empty piece, so the
  // content is at index 1. A text without brackets gives a single piece.
  if (pieces.size() < 2) return Malformed(0);
  std::vector<std::string_view> fields = Split(pieces[1], ";");
  if (fields.size() != 3) return {Status::WrongFieldCount, {}, fields.size()};

  std::optional<long long> index = ParseWholeNumber(fields[0]);
  if (!index || *index < 0 || *index >= static_cast<long long>(vars.size())) return Malformed(fields.size());
  const std::optional<std::string>& argument = vars[static_cast<size_t>(*index)];
  // The index is in range, but the caller left this argument out.
  if (!argument) return Malformed(fields.size());
  std::optional<long long> count = ParseWholeNumber(*argument);
  if (!count) return Malformed(fields.size());

  // Rules are read only until one matches, so a malformed rule after it goes unnoticed. An empty
  // rules field still yields one empty rule, which has no "=" and makes the block malformed.
  for (std::string_view rule : Split(fields[1], ",")) {
    std::vector<std::string_view> parts = Split(rule, "=");
    if (parts.size() != 2) return Malformed(fields.size());
    std::optional<bool> matches = RuleMatches(parts[0], *count);
    if (!matches) return Malformed(fields.size());
    if (*matches) return {Status::Resolved, std::string(parts[1]), fields.size()};
  }
  return {Status::Resolved, std::string(fields[2]), fields.size()};
}

std::vector<PluralBlock::Match> PluralBlock::Find(std::string_view text) {
  std::vector<Match> matches;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    // Like the non-greedy pattern \[.*?\] whose "." stops at line ends: a "[" whose line has no
    // later "]" starts no block, and the search goes on from the next character.
    size_t end = text.find_first_of("]\n", i + 1);
    if (end == std::string_view::npos || text[end] == '\n') {
      ++i;
      continue;
    }
    matches.push_back({i, end - i + 1});
    i = end + 1;
  }
  return matches;
}

std::string PluralBlock::ReplaceAll(std::string_view text,
                                    const std::function<std::string(std::string_view)>& resolve) {
  std::vector<Match> matches = Find(text);
  if (matches.empty()) return std::string(text);
  // The keys are views into text, which outlives this map. Since equal blocks share an entry,
  // resolve, with any error it logs, runs once for them.
  std::map<std::string_view, std::string> resolved;
  std::string out;
  out.reserve(text.size());
  size_t cursor = 0;
  for (const Match& match : matches) {
    out.append(text.substr(cursor, match.offset - cursor));
    std::string_view block = text.substr(match.offset, match.length);
    auto it = resolved.find(block);
    if (it == resolved.end()) it = resolved.emplace(block, resolve(block)).first;
    out.append(it->second);
    cursor = match.offset + match.length;
  }
  // Adds what follows the last block.
  out.append(text.substr(cursor));
  return out;
}

}  // namespace zeno
