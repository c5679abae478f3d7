/*
 * Tables of text, input and expected result drive three steps of localized text: filling {0} style
 * placeholders, resolving plural blocks such as [0;1=key;keys], and changing letter case. Plural
 * rows go through LocalizationManager::ParseString, which fills placeholders too, while the other
 * tables call LocalizationFormat::Format and ApplyTextTransformation directly. Faulty input is
 * treated in two ways: a faulty placeholder stays as written, but a malformed plural block is
 * removed and logged as an error.
 */
#include "localization/localization_format.h"

#include <gtest/gtest.h>

#include <string>

#include "localization/localization_manager.h"
#include "localization/localized_text_transformation.h"
#include "platform/log/log.h"

namespace zeno {
namespace {

struct PluralCase {
  const char* text;
  // An entry may be std::nullopt, an argument that is there but has no value. A block that counts
  // on it vanishes like a malformed one.
  LocalizationArgs vars;
  const char* expected;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const PluralCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class PluralTest : public testing::TestWithParam<PluralCase> {};

TEST_P(PluralTest, ResolvesBlocksAfterFormatting) {
  const PluralCase& c = GetParam();
  EXPECT_EQ(LocalizationManager::ParseString(c.text, c.vars), c.expected) << c.text;
}

// A block reads as argument index, then rules, then the text used when no rule matches. A plain
// number or range compares the whole count, while a star compares its last digit: 23 fits *2-4
// through its 3, but 24 does not fit 2-4. The sign is ignored for last digits alone, so -21 fits
// *1 while -1 does not fit 1. Rules are tried from left to right, which is why 11-13=th stands
// before *2=nd: 12 would otherwise become 12nd.
INSTANTIATE_TEST_SUITE_P(
    Rules, PluralTest,
    testing::Values(
        // exact numbers, ranges and last digits
        PluralCase{"[0;1=a;b]", {"1"}, "a"}, PluralCase{"[0;1=a;b]", {"2"}, "b"},
        PluralCase{"[0;*2-4=few;many]", {"23"}, "few"}, PluralCase{"[0;*2-4=few;many]", {"15"}, "many"},
        PluralCase{"[0;2-4=few;many]", {"4"}, "few"}, PluralCase{"[0;2-4=few;many]", {"24"}, "many"},
        PluralCase{"[0;1=key,*1=key,2-4=keys;keys]", {"21"}, "key"},
        PluralCase{"[0;0=none,1=one;more]", {" 0 "}, "none"}, PluralCase{"[0;0=;more]", {"0"}, ""},
        // a count of -1 is a count like any other
        PluralCase{"[0;1=a;b]", {"-1"}, "b"}, PluralCase{"[0;*1=a;b]", {"-21"}, "a"},
        // the first matching rule wins, so later rules are not looked at
        PluralCase{"[0;1=a,broken;b]", {"1"}, "a"},
        // English ordinals
        PluralCase{"{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]", {"1"}, "1st"},
        PluralCase{"{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]", {"2"}, "2nd"},
        PluralCase{"{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]", {"3"}, "3rd"},
        PluralCase{"{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]", {"12"}, "12th"},
        PluralCase{"{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]", {"22"}, "22nd"},
        // German and Russian counts
        PluralCase{"{0} [0;1=Münze;Münzen]", {"1"}, "1 Münze"},
        PluralCase{"{0} [0;1=Münze;Münzen]", {"0"}, "0 Münzen"},
        PluralCase{"[0;11-14=ключей,*1=ключ,*2-4=ключа;ключей]", {"21"}, "ключ"},
        PluralCase{"[0;11-14=ключей,*1=ключ,*2-4=ключа;ключей]", {"12"}, "ключей"},
        PluralCase{"[0;11-14=ключей,*1=ключ,*2-4=ключа;ключей]", {"33"}, "ключа"},
        PluralCase{"[0;11-14=ключей,*1=ключ,*2-4=ключа;ключей]", {"5"}, "ключей"},
        // several blocks, repeated blocks, placeholders inside the texts
        PluralCase{"{0} [0;1=word;words] of {1} [1;1=word;words]", {"1", "5"}, "1 word of 5 words"},
        PluralCase{"[0;1=a;b]/[0;1=a;b]", {"1"}, "a/a"}, PluralCase{"Hello {0}!", {"Ann"}, "Hello Ann!"},
        // not a block: the bracket closes on another line
        PluralCase{"[0;1=a\n;b]", {"1"}, "[0;1=a\n;b]"},
        // malformed blocks vanish, the rest of the text stays
        PluralCase{"x[0;1=a;b]y", {"x"}, "xy"}, PluralCase{"x[1;1=a;b]y", {"1"}, "xy"},
        PluralCase{"x[-1;1=a;b]y", {"1"}, "xy"}, PluralCase{"x[0;1=a]y", {"1"}, "xy"},
        PluralCase{"x[0;1=a=b;c]y", {"2"}, "xy"}, PluralCase{"x[0;1-2-3=a;c]y", {"2"}, "xy"},
        PluralCase{"x[0;one=a;c]y", {"2"}, "xy"}, PluralCase{"x[0;;c]y", {"2"}, "xy"},
        PluralCase{"x[0;1=a;b]y", {std::nullopt}, "xy"}, PluralCase{"x[0;1=a;b]y", {}, "xy"}));

TEST(PluralErrorTest, EachMalformedBlockLogsOnceWithItsReason) {
  log::Capture capture;
  // Both blocks have the same text, so they are resolved and logged as one. Splitting at the
  // semicolons gives 0 and 1=a, the length of 2 in the message, where a block needs three parts.
  EXPECT_EQ(LocalizationManager::ParseString("[0;1=a] [0;1=a]", {"1"}), " ");
  EXPECT_EQ(capture.Count(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Failed to parse suffix! suffix lenght: 2"));
  // Drops the first message, which would otherwise satisfy the check below on its own.
  capture.Clear();
  EXPECT_EQ(LocalizationManager::ParsePluralization("[0;1=a;b]", {"many"}), "");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Failed to parse suffix!"));
}

// Leaving the arguments out is not the same as passing an empty list: with an empty list the block
// is resolved, fails and vanishes, as the last plural row shows.
TEST(PluralErrorTest, WithoutArgumentsBlocksAndPlaceholdersStayAsWritten) {
  log::Capture capture;
  EXPECT_EQ(LocalizationManager::ParseString("{0} [0;1=key;keys]"), "{0} [0;1=key;keys]");
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
}

struct FormatCase {
  const char* text;
  LocalizationArgs args;
  const char* expected;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class FormatTest : public testing::TestWithParam<FormatCase> {};

// Format must return a text for every row, so a translator's slip shows up on screen as the raw
// placeholder and the rest of the sentence survives.
TEST_P(FormatTest, FillsPlaceholdersAndLeavesFaultyOnesAsWritten) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(LocalizationFormat::Format(c.text, c.args), c.expected) << c.text;
}

// Doubled braces stand for one literal brace, so {{0}} gives {0} without looking up the argument.
// Between single braces just a plain index counts: a space, a sign, a letter or a format suffix
// leaves the placeholder untouched. The twenty-digit index is too large for a 64-bit integer and
// must be left alone too, not wrap round to a valid index.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, FormatTest,
    testing::Values(FormatCase{"{0}", {"a"}, "a"}, FormatCase{"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
                    FormatCase{"{0}{1}{2}{3}{4}", {"a", "b", "c", "d", "e"}, "abcde"},
                    FormatCase{"{{0}} is {0}", {"a"}, "{0} is a"},
                    FormatCase{"no placeholders", {"a"}, "no placeholders"}, FormatCase{"{2}", {"a"}, "{2}"},
                    FormatCase{"{0} {1}", {"a", std::nullopt}, "a {1}"}, FormatCase{"{0}", {}, "{0}"},
                    FormatCase{"a { b", {"x"}, "a { b"}, FormatCase{"a } b", {"x"}, "a } b"},
                    FormatCase{"{0", {"x"}, "{0"}, FormatCase{"{}", {"x"}, "{}"},
                    FormatCase{"{x}", {"x"}, "{x}"}, FormatCase{"{-1}", {"x"}, "{-1}"},
                    FormatCase{"{ 0}", {"x"}, "{ 0}"}, FormatCase{"{0:D2}", {"x"}, "{0:D2}"},
                    FormatCase{"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
                    FormatCase{"{{0}", {"x"}, "{0}"}, FormatCase{"{0}}", {"x"}, "x}"}));

struct CaseCase {
  const char* text;
  // AsIs is part of the table as well, and has to return the text unchanged.
  TextTransformation transformation;
  const char* expected;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const CaseCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class TransformationTest : public testing::TestWithParam<CaseCase> {};

TEST_P(TransformationTest, ChangesTheCaseOfLettersOnly) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(ApplyTextTransformation(c.text, c.transformation), c.expected) << c.text;
}

// The text is UTF-8, so letters of several bytes must change as whole characters. ß stays, since
// its upper case SS would turn one letter into two. Markup such as <size=50> keeps its case while
// the words around it change, but a lone < opens no tag and the b after it still becomes B. The
// byte \xC3 starts a two-byte letter that never follows; it is passed through and the text after
// it is still converted.
INSTANTIATE_TEST_SUITE_P(
    Letters, TransformationTest,
    testing::Values(CaseCase{"Zurück zum Menü", TextTransformation::ToUpper, "ZURÜCK ZUM MENÜ"},
                    CaseCase{"ÄÖÜ Éé", TextTransformation::ToLower, "äöü éé"},
                    CaseCase{"Łódź ÿ", TextTransformation::ToUpper, "ŁÓDŹ Ÿ"},
                    CaseCase{"Привет", TextTransformation::ToUpper, "ПРИВЕТ"},
                    CaseCase{"straße", TextTransformation::ToUpper, "STRAßE"},
                    CaseCase{"<size=50>Combo</size> x2", TextTransformation::ToUpper,
                             "<size=50>COMBO</size> X2"},
                    CaseCase{"a < b", TextTransformation::ToUpper, "A < B"},
                    CaseCase{"Mixed Case", TextTransformation::AsIs, "Mixed Case"},
                    CaseCase{"达到水平 {0}", TextTransformation::ToLower, "达到水平 {0}"},
                    CaseCase{"bad \xC3 byte", TextTransformation::ToUpper, "BAD \xC3 BYTE"}));

}  // namespace
}  // namespace zeno
