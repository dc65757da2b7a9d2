/*
 * Runs checkBookName over a table of names, each paired with the one result expected for it. The
 * parameterized test turns every row into a test of its own, so one failing name does not hide the
 * others.
 */
#include "core/books/bookname.h"

#include <gtest/gtest.h>
#include <ostream>

using chronik::books::BookNameCheck;
using chronik::books::checkBookName;

namespace {

struct NameCase {
    const char16_t* name;
    BookNameCheck expected;
    // GoogleTest finds this friend through the argument's type and prints the name in failure
    // messages, where it would otherwise show the raw bytes of the struct.
    friend void PrintTo(const NameCase& c, std::ostream* os) {
        *os << '"' << QString::fromUtf16(c.name).toStdString() << '"';
    }
};

class BookNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(BookNameTest, Check) {
    EXPECT_EQ(checkBookName(QString::fromUtf16(GetParam().name)), GetParam().expected);
}

// The length limit lies between the digit rows: 15 characters pass, 16 are too long. Characters
// need a place in Windows-1252, so the euro sign and U+2013 pass while U+2190 is refused. Device
// names are refused in any case and also before a dot, as in nul.txt or "CON .x", but COM10 and
// Console only begin like one and pass. A single inner dot is allowed; dots at either end or two
// in a row are not.
INSTANTIATE_TEST_SUITE_P(
    Names, BookNameTest,
    ::testing::Values(
        NameCase{u"Haus", BookNameCheck::Ok}, NameCase{u"Auto 2024", BookNameCheck::Ok},
        NameCase{u"Müller-Öl_ß€", BookNameCheck::Ok}, NameCase{u"v1.2", BookNameCheck::Ok},
        NameCase{u"COM10", BookNameCheck::Ok}, NameCase{u"Console", BookNameCheck::Ok},
        NameCase{u"AUXI", BookNameCheck::Ok}, NameCase{u"123456789012345", BookNameCheck::Ok},
        NameCase{u"", BookNameCheck::Empty}, NameCase{u"1234567890123456", BookNameCheck::TooLong},
        NameCase{u"a/b", BookNameCheck::Refused}, NameCase{u"a\\b", BookNameCheck::Refused},
        NameCase{u"c:x", BookNameCheck::Refused}, NameCase{u"a*", BookNameCheck::Refused},
        NameCase{u"wer?", BookNameCheck::Refused}, NameCase{u"[x]", BookNameCheck::Refused},
        NameCase{u"a]", BookNameCheck::Refused}, NameCase{u"<a", BookNameCheck::Refused},
        NameCase{u"a>", BookNameCheck::Refused}, NameCase{u"\"a\"", BookNameCheck::Refused},
        NameCase{u"a|b", BookNameCheck::Refused}, NameCase{u"..", BookNameCheck::Refused},
        NameCase{u"a..b", BookNameCheck::Refused}, NameCase{u".", BookNameCheck::Refused},
        NameCase{u".Haus", BookNameCheck::Refused}, NameCase{u"Haus.", BookNameCheck::Refused},
        NameCase{u" Haus", BookNameCheck::Refused}, NameCase{u"Haus ", BookNameCheck::Refused},
        NameCase{u"Haus\u00A0", BookNameCheck::Refused}, NameCase{u"a\tb", BookNameCheck::Refused},
        NameCase{u"a\nb", BookNameCheck::Refused}, NameCase{u"a\u007Fb", BookNameCheck::Refused},
        NameCase{u"a\u0081b", BookNameCheck::Refused}, NameCase{u"\u0001a", BookNameCheck::Refused},
        NameCase{u"Ж", BookNameCheck::Refused}, NameCase{u"a\u2013b", BookNameCheck::Ok},
        NameCase{u"a\u2190b", BookNameCheck::Refused}, NameCase{u"\U0001F600", BookNameCheck::Refused},
        NameCase{u"CON", BookNameCheck::Refused}, NameCase{u"con", BookNameCheck::Refused},
        NameCase{u"Prn", BookNameCheck::Refused}, NameCase{u"aux", BookNameCheck::Refused},
        NameCase{u"NUL", BookNameCheck::Refused}, NameCase{u"COM1", BookNameCheck::Refused},
        NameCase{u"com9", BookNameCheck::Refused}, NameCase{u"LPT1", BookNameCheck::Refused},
        NameCase{u"lpt9", BookNameCheck::Refused}, NameCase{u"COM\u00B9", BookNameCheck::Refused},
        NameCase{u"nul.txt", BookNameCheck::Refused}, NameCase{u"CON .x", BookNameCheck::Refused}));

} // namespace
