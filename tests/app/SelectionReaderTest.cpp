#include <gtest/gtest.h>

#include "Dotaru/app/SelectionReader.h"
#include "Dotaru/async/Task.h"
#include "tests/fake/FakeDesktop.h"

namespace dotaru::fake {
namespace {

using namespace std::chrono_literals;
using Selection = SelectionReader::Selection;
using Batches = std::vector<std::vector<KeyStroke>>;

class SelectionReaderTest : public testing::Test {
 protected:
  SelectionReaderTest() {
    app.field.setText("bir su al");
    app.field.select("su");
    desktop.activate(app);
    clipboard.set(before);
  }

  // Starts a read; its result arrives once the scheduler has run far enough.
  void read() {
    finished = false;
    task = [](SelectionReader& reader, KeyPoster& poster, std::optional<Selection>& out, bool& done) -> Task {
      out = co_await reader.read(poster);
      done = true;
    }(reader, poster, result, finished);
  }

  FakeDesktop desktop;
  FakeClipboard& clipboard = desktop.clipboard;
  FakeApp& app = desktop.launch("org.example.Editor");
  KeyPoster poster{desktop};
  SelectionReader reader{desktop, desktop.clipboard, desktop.scheduler};
  const Clipboard::Contents before = {{"text/plain", "earlier"}, {"image/png", std::string("\x89PNG\0", 5)}};
  std::optional<Selection> result;
  bool finished = false;
  Task task;
};

TEST_F(SelectionReaderTest, AccessibilityFirstLeavesTheClipboardAlone) {
  read();
  EXPECT_EQ(result, (Selection{"su", true}));
  app.editable = false;
  read();
  EXPECT_EQ(result, (Selection{"su", false}));
  EXPECT_EQ(clipboard.changeCount(), 1);
  EXPECT_TRUE(desktop.posted.empty());
}

TEST_F(SelectionReaderTest, CopyFallbackRestoresEveryFormat) {
  app.reportsSelection = false;
  app.copyDelay = 100ms;
  read();
  desktop.scheduler.advance(99ms);
  EXPECT_FALSE(finished);
  desktop.scheduler.advance(21ms);
  EXPECT_EQ(result, (Selection{"su", false}));
  EXPECT_EQ(clipboard.contents(), before);
  EXPECT_EQ(desktop.posted, Batches{{KeyStroke::copyShortcut()}});
}

TEST_F(SelectionReaderTest, EmptyAccessibleSelectionFallsThroughToTheCopy) {
  app.field.placeCaret(0);  // nothing selected: accessibility reports an empty text
  read();
  desktop.scheduler.advance(300ms);
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(desktop.posted, Batches{{KeyStroke::copyShortcut()}});
}

TEST_F(SelectionReaderTest, NothingCopiedGivesNothingAfter300MsAndTouchesNothing) {
  app.reportsSelection = false;
  app.copies = false;
  read();
  desktop.scheduler.advance(299ms);
  EXPECT_FALSE(finished);
  desktop.scheduler.advance(1ms);
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(clipboard.changeCount(), 1);
}

TEST_F(SelectionReaderTest, CopyWithoutPlainTextIsNothingButStillRestored) {
  app.reportsSelection = false;
  app.copies = false;
  read();
  clipboard.set({{"image/png", "picture"}});  // something else lands on the clipboard meanwhile
  desktop.scheduler.advance(20ms);
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(clipboard.contents(), before);
}

}  // namespace
}  // namespace dotaru::fake
