#include "shell/mdiform1.h"

#include <gtest/gtest.h>

namespace vardo {

TEST(MDIForm1, OpensAsAnEmptyMainWindowTitledVardo) {
  MDIForm1 w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Vardo");
  EXPECT_TRUE(w.isVisible());
}

}  // namespace vardo
