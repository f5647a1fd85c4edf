// Which addresses reach the system browser.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/browser/web_address.h"

namespace platform::browser {
namespace {

using ::testing::HasSubstr;

// The scheme is matched without regard to case, and a user name, a port and a bracketed IPv6 host
// are fine. Characters such as $, ; and ' are legal in a URL and pass. So does %0A, which is three
// ordinary characters, unlike the raw line feed refused in the next test.
TEST(WebAddress, HttpAndHttpsAddressesWithAHostAreAccepted) {
  for (const char* url : {"https://example.com", "http://example.com:8080/a/b?c=d#e", "HTTPS://Example.COM/",
                          "https://user@example.com/", "https://[2001:db8::1]:443/x",
                          "https://example.com/search?q=%E6%9C%88&x=1;y=$(id)&z='*'",
                          "https://example.com/a%0Ab"}) {
    const auto refusal = RefusalOf(url);
    // The streamed text is evaluated only when the expectation fails, so *refusal is not touched
    // while it is empty.
    EXPECT_FALSE(refusal.has_value()) << url << ": " << *refusal;
  }
}

TEST(WebAddress, EverythingElseIsRefusedWithAReason) {
  struct Case {
    std::string url;
    const char* reason;
  };
  for (const Case& c : {
           Case{"", "empty"},
           Case{"javascript:alert(1)", "only http:// and https://"},
           Case{"JavaScript://example.com/%0Aalert(1)", "only http:// and https://"},
           Case{"file:///etc/passwd", "only http:// and https://"},
           Case{"data:text/html,<script>x</script>", "only http:// and https://"},
           Case{"ftp://example.com/", "only http:// and https://"},
           Case{"//example.com/", "only http:// and https://"},
           Case{"https:example.com", "only http:// and https://"},
           Case{" https://example.com", "only http:// and https://"},
           Case{"https://", "no host"},
           Case{"https:///path", "no host"},
           Case{"https://user@/path", "no host"},
           Case{"https://example.com:80a/", "port"},
           Case{"https://exa mple.com/", "a space"},
           Case{"https://example.com/\nrm -rf ~", "a line feed"},
           Case{"https://example.com/\r", "a carriage return"},
           Case{"https://example.com/\t", "a tab"},
           Case{std::string("https://example.com/\0x", 22), "control character 0x00"},
           Case{"https://example.com/`id`", "'`'"},
           Case{"https://example.com/a|b", "'|'"},
           Case{"https://example.com/a\"b", "'\"'"},
           Case{"https://example.com/a<b>", "'<'"},
           Case{"https://example.com/a\\b", "'\\'"},
           Case{"https://example.com/月", "non-ASCII"},
           Case{"https://example.com/%zz", "two hexadecimal digits"},
           Case{"https://example.com/%4", "two hexadecimal digits"},
       }) {
    const auto refusal = RefusalOf(c.url);
    // The address is quoted in the output because several rows hold control characters.
    ASSERT_TRUE(refusal.has_value()) << QuotedAddress(c.url);
    EXPECT_THAT(*refusal, HasSubstr(c.reason)) << QuotedAddress(c.url);
  }
}

// A line feed and a quote inside the address become \x0A and \x22. Of 300 characters 200 are kept,
// and with two quotes and three more characters the result is 205 long.
TEST(WebAddress, QuotingKeepsALogLineOneLine) {
  EXPECT_EQ(QuotedAddress("https://a/\n\"x\""), "\"https://a/\\x0A\\x22x\\x22\"");
  EXPECT_EQ(QuotedAddress(std::string(300, 'a')).size(), 200u + 2 + 3);
}

}  // namespace
}  // namespace platform::browser
