#pragma once
// A case on the build's own data files, bound as the programs bind them, and
// the figures of a request written in class texts ("50", "H7/g6") on them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"

class BuiltData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    void TearDown() override { ResetCalcState(); }

    static ComputedResult Fit(const char* size, const char* classes) {
        const std::optional<ComputeRequest> request = ClassRequest(size, classes);
        EXPECT_TRUE(request.has_value()) << classes;
        return request ? ComputeResult(*request) : ComputedResult{};
    }
};
