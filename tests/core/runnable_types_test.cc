// Content types refused by what the desktop knows of them: the runnable
// types themselves and every kind of them.
#include "navigation/runnable_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace morvel::links {
namespace {

// A small hierarchy in the manner of shared MIME info: each type names the
// one it is a kind of.
class FakeHierarchy : public ContentTypeHierarchy {
 public:
  bool isA(const std::string& type, const std::string& ancestor) const override {
    for (std::string at = type; !at.empty();) {
      if (at == ancestor) return true;
      const auto parent = parents_.find(at);
      at = parent == parents_.end() ? "" : parent->second;
    }
    return false;
  }

 private:
  std::map<std::string, std::string> parents_ = {
      {"application/x-perl", "application/x-executable"},
      {"application/x-csh", "application/x-shellscript"},
      {"application/x-shellscript", "application/x-executable"},
      {"application/x-sharedlib", "application/octet-stream"},
      {"application/x-core", "application/octet-stream"},
      {"text/markdown", "text/plain"},
      {"text/x-python", "text/plain"},
  };
};

TEST(RunnableTypes, ProgramsScriptsAndTheirKindsAreRefused) {
  struct Case {
    const char* type;
    bool refused;
  };
  const Case cases[] = {
      {"application/x-executable", true},
      {"application/x-pie-executable", true},
      {"application/x-sharedlib", true},
      {"application/x-desktop", true},
      {"application/x-shellscript", true},
      {"application/x-csh", true},   // a kind of shell script
      {"application/x-perl", true},  // a kind of program
      {"application/x-msdownload", true},
      {"application/x-ms-dos-executable", true},
      {"application/vnd.appimage", true},
      {"application/octet-stream", false},  // the parent of a runnable type
      {"application/x-core", false},
      {"text/markdown", false},
      {"text/x-python", false},  // the desktop does not take it as runnable
      {"image/png", false},
      {"application/pdf", false},
  };
  const FakeHierarchy hierarchy;
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = refusalOfContentType(c.type, hierarchy);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.type;
    if (refusal) {
      EXPECT_EQ(*refusal, std::string("a program, script or desktop entry (") + c.type + ")");
    }
  }
}

}  // namespace
}  // namespace morvel::links
