/*
 * Checks where VersionChecker gets its answer: a record file younger than twelve hours is read as
 * it is, while a missing, older or future-dated one causes a request to a local server. The tests
 * set up the record's bytes and modification time and the server's page, run the check, then
 * compare the returned info, the record or the request count. Each test has its own home folder
 * and server, so records and counts start fresh.
 */
#include "support/VersionChecker.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    // These ages lie an hour to either side of the twelve-hour limit, so the time a test takes to
    // run cannot carry a record across it.
    const juce::RelativeTime elevenHours = juce::RelativeTime::hours (11);
    const juce::RelativeTime thirteenHours = juce::RelativeTime::hours (13);

    void expectInfo (const NewestVersionInfo& info, int versionNumber, const std::string& updateText,
                     const std::string& noticeText)
    {
        EXPECT_EQ (info.versionNumber, versionNumber);
        EXPECT_EQ (info.updateText, updateText);
        EXPECT_EQ (info.noticeText, noticeText);
    }

    class VersionCheckerTest : public testing::Test
    {
    protected:
        juce::File record() const { return VersionChecker::getVerCheckFile(); }

        void writeRecord (const std::string& bytes, juce::RelativeTime age)
        {
            writeBytes (record(), bytes);
            // The date is set after the bytes, since writing stamps the file with the current
            // time.
            record().setLastModificationTime (juce::Time::getCurrentTime() - age);
        }

        NewestVersionInfo check() { return VersionChecker::getNewestVersion (server.getUpdateAddress()); }

        TemporaryHome home;
        LocalHttpServer server;
    };

    struct AnswerCase
    {
        const char* name;
        std::string answer;
    };

    std::ostream& operator<< (std::ostream& stream, const AnswerCase& testCase)
    {
        return stream << testCase.name;
    }

    class FetchedAnswer : public VersionCheckerTest,
                          public testing::WithParamInterface<AnswerCase> {};

    // A stale record that a rejected fetch must leave byte for byte and with its time.
    class RejectedFetch : public VersionCheckerTest,
                          public testing::WithParamInterface<const char*>
    {
    protected:
        // At thirteen hours the record no longer answers by itself, so a fetch is tried and its
        // failure is what gets tested.
        void SetUp() override { writeRecord (oldRecord, thirteenHours); }

        void expectRecordUnchanged()
        {
            EXPECT_EQ (readBytes (record()), oldRecord);
            // A rewritten record would be dated now; the untouched one is still about thirteen
            // hours old, which passes the eleven-hour bound.
            EXPECT_LT (record().getLastModificationTime(), juce::Time::getCurrentTime() - elevenHours);
        }

        const std::string oldRecord = "1.0.2\r\nOld\r\nNote";
    };
}

TEST_F (VersionCheckerTest, RecordIsAHiddenFileInTheProductFolder)
{
    EXPECT_EQ (record(), home.getApplicationDataFolder().getChildFile ("Corvanel/Velmora/.vercheck"));
}

TEST_P (FetchedAnswer, IsSplitIntoThreeLinesAndRecordedWithCrLf)
{
    server.setAnswer (GetParam().answer);

    // Lines after the second are joined without a break, so A and B come back as AB, and 1.0.4
    // becomes the number 1000004.
    expectInfo (check(), 1000004, "Fixes", "AB");
    EXPECT_EQ (readBytes (record()), "1.0.4\r\nFixes\r\nAB");
    EXPECT_EQ (server.getRequestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P (VersionCheckerTest, FetchedAnswer, testing::Values (
    AnswerCase { "LineFeeds", "1.0.4\nFixes\nA\nB" },
    AnswerCase { "CrLf", "1.0.4\r\nFixes\r\nA\r\nB" }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (VersionCheckerTest, AnswerOfExactlyTheLimitIsAccepted)
{
    const std::string head = "1.0.4\nFixes\n";
    const std::string notice (VersionChecker::maxAnswerBytes - head.size(), 'A');
    server.setAnswer (head + notice);

    expectInfo (check(), 1000004, "Fixes", notice);
}

TEST_P (RejectedFetch, GivesNoAnswerAndLeavesTheRecord)
{
    const std::string reason = GetParam();
    // The first two lines take 12 bytes, so the answer has exactly the allowed length, and one
    // byte more for TooLong. In the other two cases the page itself would be accepted, which
    // leaves the address or the stopped server as the reason for the failure.
    server.setAnswer ("1.0.4\nFixes\n" + std::string (VersionChecker::maxAnswerBytes - 12 + (reason == "TooLong" ? 1 : 0), 'A'));

    auto address = reason == "NotFound" ? server.getMissingAddress() : server.getUpdateAddress();

    if (reason == "ServerDown")
        server.stop();

    expectInfo (VersionChecker::getNewestVersion (address), 0, "", "");
    expectRecordUnchanged();
}

INSTANTIATE_TEST_SUITE_P (VersionCheckerTest, RejectedFetch, testing::Values ("TooLong", "NotFound", "ServerDown"));

TEST_F (VersionCheckerTest, RecordElevenHoursOldIsReadWithoutARequest)
{
    server.setAnswer ("1.0.9\nNew\nN");
    writeRecord ("1.0.5\r\nOld\r\nNote", elevenHours);

    expectInfo (check(), 1000005, "Old", "Note");
    EXPECT_EQ (server.getRequestCount(), 0);
}

TEST_F (VersionCheckerTest, RecordThirteenHoursOldCausesARequest)
{
    server.setAnswer ("1.0.9\nNew\nN");
    writeRecord ("1.0.5\r\nOld\r\nNote", thirteenHours);

    expectInfo (check(), 1000009, "New", "N");
    EXPECT_EQ (server.getRequestCount(), 1);
    EXPECT_EQ (readBytes (record()), "1.0.9\r\nNew\r\nN");
}

// A record dated ahead (a clock set back, a file written so) would otherwise
// stop every check until that date.
TEST_F (VersionCheckerTest, RecordDatedInTheFutureCausesARequest)
{
    server.setAnswer ("1.0.9\nNew\nN");

    for (const auto& ahead : { juce::RelativeTime::minutes (5), juce::RelativeTime::days (3650) })
    {
        SCOPED_TRACE (ahead.getDescription());
        // A negative age gives a later date: now minus (0 - 5 minutes) is five minutes from now.
        writeRecord ("1.0.5\r\nOld\r\nNote", juce::RelativeTime() - ahead);
        // Both rounds share one server, so the count is compared with its value before this check.
        const auto requests = server.getRequestCount();

        expectInfo (check(), 1000009, "New", "N");
        EXPECT_EQ (server.getRequestCount(), requests + 1);
        EXPECT_LE (record().getLastModificationTime(), juce::Time::getCurrentTime());
    }
}

TEST_F (VersionCheckerTest, RecordOfOneLineGivesEmptyTexts)
{
    writeRecord ("1.0.7", elevenHours);

    expectInfo (check(), 1000007, "", "");
}

TEST_F (VersionCheckerTest, FailedFirstFetchLeavesAnEmptyRecordThatIsReadForTwelveHours)
{
    const auto address = server.getUpdateAddress();
    server.stop();

    expectInfo (VersionChecker::getNewestVersion (address), 0, "", "");
    ASSERT_TRUE (record().existsAsFile());
    EXPECT_EQ (record().getSize(), 0);

    // This server would give 1.0.9 if asked, so a result of 0 without a request comes from the
    // empty record.
    LocalHttpServer restarted;
    restarted.setAnswer ("1.0.9\nNew\nN");

    expectInfo (VersionChecker::getNewestVersion (restarted.getUpdateAddress()), 0, "", "");
    EXPECT_EQ (restarted.getRequestCount(), 0);
}

TEST_F (VersionCheckerTest, ChecksAtTheSameTimeRunOneAfterTheOther)
{
    server.setAnswer ("1.0.4\nFixes\nAB");
    NewestVersionInfo first, second;

    // Either thread may go first; if the checks overlapped, both could find no record and two
    // requests would be counted.
    std::thread other ([&] { first = check(); });
    second = check();
    other.join();

    // The second check finds the record the first one wrote.
    expectInfo (first, 1000004, "Fixes", "AB");
    expectInfo (second, 1000004, "Fixes", "AB");
    EXPECT_EQ (server.getRequestCount(), 1);
}
