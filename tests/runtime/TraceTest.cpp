#include <gtest/gtest.h>

#include "runtime/TextError.h"
#include "runtime/Trace.h"

TEST(Trace, CaptureRecordsTextAndSourcePosition) {
    runtime::TraceCapture capture;
    runtime::trace("hello");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "hello");
    EXPECT_EQ(capture.lines()[0].file, "TraceTest.cpp");
    EXPECT_GT(capture.lines()[0].line, 0);
}

TEST(Trace, NestedCapturesRestoreTheOuterOne) {
    runtime::TraceCapture outer;
    {
        runtime::TraceCapture inner;
        runtime::trace("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    runtime::trace("outer");
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
}

TEST(TextError, CarriesItsText) {
    try {
        throw runtime::TextError("Invalid field:x");
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "Invalid field:x");
    }
}
