#include <gtest/gtest.h>

#include "Dotaru/app/SelectionReader.h"
#include "Dotaru/async/Task.h"
#include "tests/fake/FakeDesktop.h"

namespace dotaru::fake {
namespace {

using namespace std::chrono_literals;
using Selection = SelectionReader::Selection;

class SelectionReaderTest : public testing::Test {
 protected:
  SelectionReaderTest() {
    app.field.setText("bir su al");
    app.field.select("su");
    desktop.activate(app);
  }

  // Starts a read; its result arrives once the scheduler has run far enough.
  void read() {
    finished = false;
    // The lambda takes references as parameters instead of capturing. The lambda object is gone
    // after this statement, and a coroutine resumed later would then read captures that no longer
    // exist, while its parameters are kept in the coroutine frame.
    task = [](SelectionReader& reader, std::optional<Selection>& out, bool& done) -> Task {
      out = co_await reader.read();
      done = true;
    }(reader, result, finished);
  }

  // Nothing was sent to the application.
  void expectNothingTouched() { EXPECT_TRUE(desktop.posted.empty()); }

  FakeDesktop desktop;
  FakeApp& app = desktop.launch("org.example.Editor");
  SelectionReader reader{desktop, desktop, desktop.scheduler};
  std::optional<Selection> result;
  bool finished = false;
  Task task;
};

TEST_F(SelectionReaderTest, AccessibilityFirst) {
  read();
  // The result is there without advancing the scheduler. The flag tells whether the field can be
  // edited.
  EXPECT_EQ(result, (Selection{"su", true}));
  app.editable = false;
  read();
  EXPECT_EQ(result, (Selection{"su", false}));
  EXPECT_EQ(desktop.selectionRequests, 0);
  expectNothingTouched();
}

TEST_F(SelectionReaderTest, WithoutAccessibilityThePublishedSelectionIsRead) {
  app.reportsSelection = false;
  app.selectionDelay = 100ms;
  read();
  desktop.scheduler.advance(99ms);
  EXPECT_FALSE(finished);
  // The owner answers after 100 ms: at 99 ms the read is still waiting, and by 120 ms it is done.
  desktop.scheduler.advance(21ms);
  EXPECT_EQ(result, (Selection{"su", false}));
  expectNothingTouched();
}

TEST_F(SelectionReaderTest, NothingSelectedGivesNothingAtOnce) {
  app.field.placeCaret(0);  // accessibility reports an empty text, and nothing is published
  read();
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  app.field.select("su");
  app.reportsSelection = false;
  // With both sources silent there is no owner to wait for, so the read finishes without any time
  // passing.
  app.publishesSelection = false;
  read();
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  expectNothingTouched();
}

TEST_F(SelectionReaderTest, AnOwnerThatDoesNotAnswerWithin300MsGivesNothing) {
  app.reportsSelection = false;
  app.selectionDelay = 1s;
  read();
  // The answer would take a second, so the limit ends the read first: still waiting at 299 ms,
  // finished at 300 ms.
  desktop.scheduler.advance(299ms);
  EXPECT_FALSE(finished);
  desktop.scheduler.advance(1ms);
  EXPECT_TRUE(finished);
  EXPECT_EQ(result, std::nullopt);
  expectNothingTouched();
}

}  // namespace
}  // namespace dotaru::fake
