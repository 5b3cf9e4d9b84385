#pragma once
// The test-frequency form's two grids without widgets: sixteen test channels and five
// alignment points, each a row of receive and transmit frequency. A typed text goes through
// the frequency edit rules (clamped into the model's range, put on the raster of the model
// family, the test channels also get the step code); an emptied cell holds no frequency (0,
// as the unused test channels of a new configuration do). A fixed band (433, 446, 448) has
// its alignment points above the one number of its range text and is not clamped.

#include "core/channels/ChannelGrid.h"
#include "core/service/TestFreqBlock.h"

#include <string>
#include <string_view>

namespace zev {

enum class TestFreqGridKind { Channels, Points };

int TestFreqRows(TestFreqGridKind kind); // 16 or 5
// The texts of a row: "%.5f" MHz, empty for no frequency.
std::string TestFreqCell(const CTestFreqBlock& block, TestFreqGridKind kind, int row, bool tx);
// Commits a typed text into the block. True when the text was clamped into the range (the form
// shows message 1164).
bool CommitTestFreqCell(CTestFreqBlock& block, TestFreqGridKind kind, int row, bool tx,
                        std::string_view typed, const GridContext& ctx);

} // namespace zev
