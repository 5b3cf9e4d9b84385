// Channel lists arrive as CSV from other tools and spreadsheets: the reader and the import's
// checks take any bytes without reading past a field, and what they accept is what the radio
// can hold (a frequency in the model's range, at most 16 channels) and exports and imports again
// to the same text.
#include "core/channels/ChannelCsv.h"
#include "core/store/FreqCodec.h"

#include <cstdlib>
#include <string_view>

namespace {

void CheckImport(const zev::CsvTable& table, const zev::DefaultsContext& ctx) {
    std::vector<int> rows;
    for (int r = 0; r < static_cast<int>(table.rows.size()) && r < zev::MaxChannels; ++r)
        rows.push_back(r);
    zev::ChannelImport plan = zev::PlanChannelImport(table, rows, ctx);
    if (!plan.Ok())
        return;
    if (plan.records.size() > static_cast<std::size_t>(zev::MaxChannels))
        std::abort();
    std::string first;
    int number = 0;
    for (const auto& rec : plan.records) {
        const std::uint32_t rx = zev::GetU32(rec.data() + zev::ChannelRecord::RxFreq);
        if (rx != zev::NoFreq && !ctx.fixedBand) {
            const std::uint32_t units = zev::DecodeFreq(rx);
            if (units < static_cast<std::uint32_t>(ctx.lowMHz) * zev::UnitsPerMHz ||
                units > static_cast<std::uint32_t>(ctx.highMHz) * zev::UnitsPerMHz)
                std::abort(); // a frequency the model cannot hold was taken
        }
        first += zev::CsvLine(zev::ChannelCsvRow(rec.data(), ++number)) + "\n";
    }
    // What was taken exports, and the export imports again to the same text.
    std::vector<std::string> header(zev::ChannelCsvColumns.begin(), zev::ChannelCsvColumns.end());
    zev::CsvTable again;
    int badLine = 0;
    if (!zev::ReadCsv(zev::CsvLine(header) + "\n" + first, again, badLine))
        std::abort();
    zev::ChannelImport second = zev::PlanChannelImport(again, rows, ctx);
    if (!second.Ok() || second.records.size() != plan.records.size())
        std::abort();
    std::string text;
    number = 0;
    for (const auto& rec : second.records)
        text += zev::CsvLine(zev::ChannelCsvRow(rec.data(), ++number)) + "\n";
    if (text != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zev::CsvTable table;
    int badLine = 0;
    if (!zev::ReadCsv(text, table, badLine) || zev::CheckCsvHeader(table) != 0)
        return 0;
    std::vector<int> rows;
    zev::ParseRowList(text.substr(0, 16), static_cast<int>(table.rows.size()), rows);

    zev::DefaultsContext business;
    business.lowMHz = 400;
    business.highMHz = 470;
    CheckImport(table, business);
    zev::DefaultsContext pmr;
    pmr.lowMHz = pmr.highMHz = 446;
    pmr.fixedBand = true;
    CheckImport(table, pmr);
    return 0;
}
