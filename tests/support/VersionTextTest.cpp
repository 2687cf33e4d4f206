/*
 * Checks the number that VersionChecker::getVersionIntFromString gives for usual and odd version
 * texts, and which white space trim removes. Both instantiations feed one parameterised test, so a
 * new example needs only a text and its number. The expected numbers treat the parts as base-1000
 * digits counted from the right: 1.0.3 gives 1 * 1000000 + 0 * 1000 + 3 = 1000003, while 2.1 gives
 * 2001.
 */
#include "support/VersionChecker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <iomanip>

namespace
{
    struct VersionTextCase
    {
        std::string text;
        int expected;
    };

    std::ostream& operator<< (std::ostream& stream, const VersionTextCase& testCase)
    {
        // One printable line, so the case names stay readable.
        stream << '"';

        // Reading the bytes as unsigned keeps 0xc3 and the like in the range std::isprint accepts;
        // a negative value would be undefined there.
        for (unsigned char c : testCase.text)
        {
            // std::setw lasts for one output, so it is set again for each byte: a tab prints as
            // \x09.
            if (std::isprint (c))
                stream << c;
            else
                stream << "\\x" << std::hex << std::setw (2) << std::setfill ('0') << (int) c << std::dec;
        }

        return stream << '"';
    }

    class VersionText : public testing::TestWithParam<VersionTextCase> {};
}

TEST_P (VersionText, GivesTheExpectedNumber)
{
    EXPECT_EQ (VersionChecker::getVersionIntFromString (GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (Examples, VersionText, testing::Values (
    VersionTextCase { "1.0.3", 1000003 },
    VersionTextCase { "2.1", 2001 },
    VersionTextCase { "10", 10 },
    VersionTextCase { "V2.0.1", 2000001 },
    VersionTextCase { "  1.2  ", 1002 },
    VersionTextCase { "1..2", 1000002 },
    VersionTextCase { "1.2.", 1002 },
    VersionTextCase { "1.0.3 beta", 1000003 },
    VersionTextCase { "", 0 },
    VersionTextCase { "beta", 0 },
    VersionTextCase { "\t\v\f1.2\r\n", 1002 },
    VersionTextCase { "\xc3\xa9" "1.2", 1002 },
    VersionTextCase { "1.2.3.4", 1002003004 }));

// Texts that would make the conversion throw or overflow get a defined result:
// a part without digits counts as 0, a number that does not fit an int gives 0.
INSTANTIATE_TEST_SUITE_P (OutsideTheUsualForm, VersionText, testing::Values (
    VersionTextCase { "1.beta", 1000 },
    VersionTextCase { "1.x.3", 1000003 },
    VersionTextCase { "2147483647", INT_MAX },
    VersionTextCase { "2147483648", 0 },
    VersionTextCase { "99999999999999999999", 0 },
    VersionTextCase { "3.0.0.0", 0 },
    VersionTextCase { "1.2.3.4.5", 0 }));

TEST (Trim, RemovesCWhiteSpaceAtBothEndsOnly)
{
    std::string text = " \t\n\v\f\rx y \r\n";
    trim (text);
    EXPECT_EQ (text, "x y");
}
