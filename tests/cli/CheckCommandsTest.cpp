// Checks run by the program against loopback servers: a page that changes,
// a mailbox that gets mail, a folder's news tape and the check history page.
#include <set>

#include "cli/CliProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackPop3Server.h"

using nlohmann::json;

namespace {

HttpReply Html(const std::string& title, const std::string& body) {
    HttpReply r;
    r.headers = {"Content-Type: text/html"};
    r.body = "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    return r;
}

const std::string kBody =
    "<p>The market opens on Monday morning.</p><p>The library keeps longer hours.</p>"
    "<p>Buses run every ten minutes.</p><p>The museum shows old maps.</p>";

Pop3TestMessage Mail(int n) {
    return {"uid" + std::to_string(n), "From: Sender <s" + std::to_string(n) +
                                           "@example.org>\r\nSubject: Note " + std::to_string(n) +
                                           "\r\n"};
}

class CheckCommandTest : public CliTest {
  protected:
    // One "check --json" of the objects; its per-object lines.
    json Check(const std::vector<std::string>& paths, int expectedStatus = 0) {
        std::vector<std::string> args = {"--json", "check"};
        args.insert(args.end(), paths.begin(), paths.end());
        CliOutcome r = Cli(args);
        EXPECT_EQ(expectedStatus, r.status) << r.err;
        return r.Json()["checks"];
    }
    LoopbackHttpServer http;
};

}  // namespace

TEST_F(CheckCommandTest, APageChangeIsFoundByTheSecondCheckAndShownInChanges) {
    http.Answer("/town.html", Html("Town news", kBody));
    ASSERT_EQ(0, Cli({"add", http.Url("/town.html")}).status);

    json first = Check({});
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ("first copy", first[0]["outcome"]);
    EXPECT_EQ("Town news", first[0]["object"]) << "the title names the page";

    http.Answer("/town.html",
                Html("Town news",
                     kBody + "<p>A new <a href=\"bridge.html\">bridge</a> crosses the river.</p>"));
    json second = Check({"Town news"});
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ("changed", second[0]["outcome"]);
    EXPECT_EQ(1, second[0]["changes"]);

    json changes = CliJson({"changes", "Town news"})["checks"];
    ASSERT_EQ(2u, changes.size()) << "newest first: the change, then the first copy";
    ASSERT_EQ(1u, changes[0]["changes"].size());
    EXPECT_EQ("A new bridge crosses the river.", changes[0]["changes"][0]["text"]);
    EXPECT_EQ(http.Url("/bridge.html"), changes[0]["changes"][0]["link"]);
    EXPECT_EQ("Town news", changes[0]["owner"]);
    EXPECT_EQ(1, CliJson({"show", "Town news"})["marks"].get<int>() & 1) << "unseen";

    ASSERT_EQ(0, Cli({"seen", "Town news"}).status);
    EXPECT_EQ(0, CliJson({"show", "Town news"})["marks"].get<int>() & 1);

    json unchanged = Check({"#1"});
    EXPECT_EQ("unchanged", unchanged[0]["outcome"]);
    EXPECT_EQ(2u, CliJson({"changes", "#1"})["checks"].size());

    ASSERT_EQ(0, Cli({"report", "Town news", dir.File("history.htm")}).status);
    std::string page = TempDir::Read(dir.File("history.htm"));
    EXPECT_NE(std::string::npos, page.find("<TITLE>\r\nTown news</TITLE>"));
    EXPECT_NE(std::string::npos, page.find("A new bridge crosses the river."));
}

TEST_F(CheckCommandTest, AFailedCheckIsExitThreeWithTheErrorText) {
    HttpReply missing;
    missing.status = 404;
    missing.reason = "Not Found";
    http.Answer("/gone.html", missing);
    ASSERT_EQ(0, Cli({"add", http.Url("/gone.html"), "--name", "Gone"}).status);
    json checks = Check({"Gone"}, 3);
    ASSERT_EQ(1u, checks.size());
    EXPECT_EQ("failed", checks[0]["outcome"]);
    EXPECT_FALSE(checks[0]["error"].get<std::string>().empty());
    EXPECT_GT(CliJson({"show", "Gone"})["lastCheck"].get<uint32_t>(), 0u) << "the attempt is kept";

    // Every later run (a process of its own) still sees the failure and since when.
    json shown = CliJson({"show", "Gone"});
    EXPECT_EQ("failed", shown["state"]);
    EXPECT_EQ(checks[0]["error"], shown["lastError"]);
    EXPECT_EQ(404, shown["detail"]);
    const uint32_t since = shown["failedSince"].get<uint32_t>();
    EXPECT_GT(since, 0u);
    EXPECT_NE(std::string::npos, Cli({"list"}).out.find("failed (")) << Cli({"list"}).out;
    EXPECT_NE(std::string::npos, Cli({"list"}).out.find(" since "));

    // Failing again keeps the first time; --failed lists only failures.
    ASSERT_EQ(0, Cli({"add", http.Url("/fine.html"), "--name", "Fine"}).status);
    http.Answer("/fine.html", Html("Fine", kBody));
    Check({"Fine"});
    Check({"Gone"}, 3);
    EXPECT_EQ(since, CliJson({"show", "Gone"})["failedSince"].get<uint32_t>());
    json failed = CliJson({"list", "--failed"})["objects"];
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ("Gone", failed[0]["path"]);
    EXPECT_EQ(std::string::npos, Cli({"list", "--failed"}).out.find("Fine"));

    // A success clears it.
    http.Answer("/gone.html", Html("Back", kBody));
    Check({"Gone"});
    json back = CliJson({"show", "Gone"});
    EXPECT_EQ("idle", back["state"]);
    EXPECT_TRUE(back["failedSince"].is_null());
    EXPECT_TRUE(CliJson({"list", "--failed"})["objects"].empty());
}

TEST_F(CheckCommandTest, CheckingOneObjectChecksExactlyThatObject) {
    http.Answer("/a.html", Html("A", kBody));
    http.Answer("/b.html", Html("B", kBody));
    LoopbackPop3Server pop3;
    pop3.SetMessages({Mail(1)});
    ASSERT_EQ(0, Cli({"add", http.Url("/a.html"), "--name", "A"}).status);
    ASSERT_EQ(0, Cli({"add", http.Url("/b.html"), "--name", "B"}).status);
    ASSERT_EQ(0, Cli({"add-mailbox", "--server", "127.0.0.1", "--port", std::to_string(pop3.Port()),
                      "--user", "user", "--password", "secret", "--name", "Box"})
                     .status);
    json checks = Check({"B"});
    ASSERT_EQ(1u, checks.size());
    EXPECT_EQ("B", checks[0]["object"]);
    ASSERT_EQ(1u, http.Requests().size());
    EXPECT_EQ("/b.html", http.Requests()[0].target);
    EXPECT_EQ(0u, CliJson({"show", "A"})["checks"].get<size_t>())
        << "the other never-checked page waits";
    EXPECT_EQ(0u, CliJson({"show", "Box"})["checks"].get<size_t>()) << "and so does the mailbox";
}

TEST_F(CheckCommandTest, AnAddressNamesItsObjectAndItsPasswordIsNeverShown) {
    const std::string url =
        "http://reader:hush@127.0.0.1:" + std::to_string(http.Port()) + "/p.html";
    http.Answer("/p.html", Html("P", kBody));
    ASSERT_EQ(0, Cli({"add", url}).status);
    json listed = CliJson({"list"})["objects"];
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ("http://reader:***@127.0.0.1:" + std::to_string(http.Port()) + "/p.html",
              listed[0]["address"]);
    EXPECT_EQ(std::string::npos, Cli({"list"}).out.find("hush"));
    EXPECT_EQ(std::string::npos, Cli({"show", "#1"}).out.find("hush"));
    // The default name is the address, which holds "/": the address names it.
    json shown = CliJson({"show", url});
    EXPECT_EQ(listed[0]["address"], shown["address"]);
    json checks = Check({url});
    ASSERT_EQ(1u, checks.size());
    EXPECT_EQ("first copy", checks[0]["outcome"]);
    EXPECT_EQ(2, Cli({"show", "http://elsewhere.test/"}).status);
}

TEST_F(CheckCommandTest, SwitchedOffAndManualObjectsAreSkipped) {
    ASSERT_EQ(0, Cli({"add", http.Url("/a.html"), "--name", "Off"}).status);
    ASSERT_EQ(0, Cli({"add", http.Url("/b.html"), "--name", "Manual", "--period", "0"}).status);
    ASSERT_EQ(0, Cli({"off", "Off"}).status);
    json checks = Check({});
    ASSERT_EQ(2u, checks.size());
    EXPECT_EQ("skipped", checks[0]["outcome"]);
    EXPECT_EQ("skipped", checks[1]["outcome"]);
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(CheckCommandTest, AMailboxReportsItsNewMessages) {
    LoopbackPop3Server pop3;
    pop3.SetMessages({Mail(1), Mail(2)});
    ASSERT_EQ(0, Cli({"add-mailbox", "--server", "127.0.0.1", "--port", std::to_string(pop3.Port()),
                      "--user", "user", "--password", "secret", "--name", "Box"})
                     .status);
    json first = Check({"Box"});
    EXPECT_EQ("changed", first[0]["outcome"]);
    EXPECT_EQ(2, first[0]["changes"]);
    // The server answers CAPA with an error: it offers no STLS, so the
    // check goes on in clear, as it always did.
    EXPECT_EQ("plain", first[0]["security"]);
    EXPECT_EQ("CAPA", pop3.Received().at(0));
    EXPECT_EQ("plain", CliJson({"show", "Box"})["security"]) << "kept for the next command";

    pop3.SetMessages({Mail(1), Mail(2), Mail(3)});
    json second = Check({"Box"});
    EXPECT_EQ(1, second[0]["changes"]);
    json newest = CliJson({"changes", "Box"})["checks"][0];
    ASSERT_EQ(1u, newest["changes"].size());
    EXPECT_NE(std::string::npos, newest["changes"][0]["text"].get<std::string>().find("Note 3"));
    EXPECT_EQ("mailto:s3@example.org", newest["changes"][0]["link"]);
    EXPECT_NE(std::string::npos, TempDir::Read(WatchListFile()).find("mailto:"))
        << "the address stays scrambled";
    EXPECT_EQ(std::string::npos, TempDir::Read(WatchListFile()).find("secret"));
}

TEST_F(CheckCommandTest, ANewsTapeFolderGathersTheChecksOfEverythingBelowIt) {
    http.Answer("/a.html", Html("Page A", kBody));
    http.Answer("/b.html", Html("Page B", kBody));
    ASSERT_EQ(0, Cli({"add-folder", "Tape", "--news-tape"}).status);
    ASSERT_EQ(0, Cli({"add-folder", "Inner", "--in", "Tape"}).status);
    ASSERT_EQ(0, Cli({"add", http.Url("/a.html"), "--in", "Tape"}).status);
    ASSERT_EQ(0, Cli({"add", http.Url("/b.html"), "--in", "Tape/Inner"}).status);
    Check({"Tape"});
    http.Answer("/b.html", Html("Page B", kBody + "<p>Only B has this new paragraph.</p>"));
    Check({"Tape"});

    json tape = CliJson({"changes", "Tape"})["checks"];
    ASSERT_EQ(3u, tape.size());
    std::set<std::string> owners;
    for (const json& check : tape) owners.insert(check["owner"]);
    EXPECT_EQ((std::set<std::string>{"Tape/Page A", "Tape/Inner/Page B"}), owners);
    EXPECT_GE(tape[0]["time"].get<uint32_t>(), tape[2]["time"].get<uint32_t>()) << "newest first";
    EXPECT_TRUE(CliJson({"changes", "Tape/Inner"})["checks"].empty()) << "Inner has no news tape";

    ASSERT_EQ(0, Cli({"report", "Tape", dir.File("tape.htm")}).status);
    EXPECT_NE(std::string::npos,
              TempDir::Read(dir.File("tape.htm")).find("Only B has this new paragraph."));
}

TEST_F(CheckCommandTest, ErrorsReadAsWordsTheSameForWebAndMailWithTheServersOwnRefusal) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build takes its words from a language module, which this front "
                    "end does not load";
#endif
    LoopbackPop3Server pop3;
    pop3.SetReply("PASS", "-ERR [AUTH] Authentication failed.\r\n");
    ASSERT_EQ(0, Cli({"add-mailbox", "--server", "127.0.0.1", "--port", std::to_string(pop3.Port()),
                      "--user", "user", "--password", "secret", "--name", "Box"})
                     .status);
    json refused = Check({"Box"}, 3);
    EXPECT_EQ("The mail server refused the password: -ERR [AUTH] Authentication failed.",
              refused[0]["error"]);
    EXPECT_EQ(refused[0]["error"], CliJson({"show", "Box"})["lastError"])
        << "kept with the failure";

    // Nobody listens on port 1 of the loopback address.
    ASSERT_EQ(0, Cli({"add", "http://127.0.0.1:1/", "--name", "Web"}).status);
    ASSERT_EQ(0, Cli({"add-mailbox", "--server", "127.0.0.1", "--port", "1", "--user", "u",
                      "--password", "p", "--name", "Mail"})
                     .status);
    json web = Check({"Web"}, 3), mail = Check({"Mail"}, 3);
    EXPECT_EQ("Could not connect to the server", web[0]["error"]);
    EXPECT_EQ(web[0]["error"], mail[0]["error"]);

    HttpReply missing;
    missing.status = 404;
    missing.reason = "Not Found";
    http.Answer("/gone.html", missing);
    ASSERT_EQ(0, Cli({"add", http.Url("/gone.html"), "--name", "Gone"}).status);
    EXPECT_EQ("The server answered with an error (HTTP 404 Not Found)",
              Check({"Gone"}, 3)[0]["error"]);
}
