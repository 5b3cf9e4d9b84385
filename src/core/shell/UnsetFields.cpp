/*
 * Finds shown list fields whose stored code has no text in the language's item list and reports
 * them in the store's invalid-data log. FindUnsetFields walks every field table, maps it through
 * TableForms to its form, skips forms removed for the language and checks each in-use record.
 * UnsetFieldEntry turns a finding into a log row. ValidateConfiguration runs the store's own
 * checks first and then adds these rows. IsErasedImage and ReadFindingsText serve the report after
 * a read.
 */
#include "core/shell/UnsetFields.h"

#include "core/features/FeatureForms.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "core/shell/FrameRules.h"
#include "core/util/TextFormat.h"

#include <algorithm>

namespace zev {

namespace {

// Which form a field table belongs to: the command that opens it, its caption and, for a
// list of records, the list.
enum class ListOf { None, Channels, Personalities, ScanLists, DtmfSystems };

// When caption differs from table, the form has pages, and UnsetFieldEntry appends the page's text
// to the location.
struct TableForm {
    int table;
    int command;
    int caption;
    ListOf list;
};

// An entry's position here is part of the log key UnsetFieldEntry builds, so reordering changes
// the keys.
constexpr TableForm TableForms[] = {
    {ctl::KeysForm, cmd::Keys, ctl::KeysForm, ListOf::None},
    {ctl::VolumeForm, cmd::Volume, ctl::VolumeForm, ListOf::None},
    {ctl::VoxForm, cmd::Vox, ctl::VoxForm, ListOf::None},
    {ctl::MiscForm, cmd::Misc, ctl::MiscForm, ListOf::None},
    {ctl::ModeForm, cmd::Mode, ctl::ModeForm, ListOf::None},
    {ctl::EmergencyPage, cmd::Emergency, ctl::EmergencyPage, ListOf::None},
    {ctl::DtmfBasicPage, cmd::DtmfSystem, ctl::DtmfForm, ListOf::DtmfSystems},
    {ctl::DtmfAdvancedPage, cmd::DtmfSystem, ctl::DtmfForm, ListOf::DtmfSystems},
    {ctl::RxTxPage, cmd::Personality, ctl::PersonalityForm, ListOf::Personalities},
    {ctl::SignalPage, cmd::Personality, ctl::PersonalityForm, ListOf::Personalities},
    {ctl::ScanConfigPage, cmd::Scan, ctl::ScanForm, ListOf::ScanLists},
    {ctl::ScanChannelPage, cmd::Scan, ctl::ScanForm, ListOf::ScanLists},
    {ctl::ChannelBasicPage, cmd::Channel, ctl::ChannelForm, ListOf::Channels},
    {ctl::ChannelMiscPage, cmd::Channel, ctl::ChannelForm, ListOf::Channels},
};

// This is a linear search where the first match wins; FindUnsetFields skips tables with no entry.
const TableForm* FormOf(int table) {
    for (const TableForm& f : TableForms)
        if (f.table == table)
            return &f;
    return nullptr; // a form no command opens (the microphone gains)
}

template <typename Block>
std::vector<CParamBlock*> InUse(std::vector<std::unique_ptr<Block>>& list) {
    std::vector<CParamBlock*> out;
    // Unused records stay as nullptr, so index r still means record r + 1.
    for (auto& b : list)
        out.push_back(b->used ? b.get() : nullptr);
    return out;
}

// The records a table describes: one block, or the list's records (nullptr for one not in
// use).
std::vector<CParamBlock*> RecordsOf(CParamStore& store, const FormFieldTable& table, ListOf list) {
    switch (list) {
    case ListOf::Channels:
        return InUse(store.Channels());
    case ListOf::Personalities:
        return InUse(store.Personalities());
    case ListOf::ScanLists:
        return InUse(store.ScanLists());
    case ListOf::DtmfSystems:
        return InUse(store.DtmfSystems());
    case ListOf::None:
        break;
    }
    return {&table.block(store)};
}

// A ListWord field holds a 16-bit code at its byte; other lists are a bit field of that byte.
int StoredCode(const CParamBlock& block, const FieldSpec& f) {
    if (f.codec == FieldCodec::ListWord)
        return GetU16(block.Buffer() + f.byte);
    return block.Bits(f.byte, f.firstBit, f.bitCount);
}

} // namespace

std::vector<UnsetField> FindUnsetFields(CParamStore& store) {
    const CLanguage& lang = store.Language();
    const std::set<int> removed = RemovalsFor(lang).tree;
    std::vector<UnsetField> out;
    for (const FormFieldTable& table : FormFieldTables()) {
        const TableForm* form = FormOf(table.form);
        if (!form || removed.count(form->command))
            continue;
        const std::vector<CParamBlock*> records = RecordsOf(store, table, form->list);
        for (std::size_t r = 0; r < records.size(); ++r) {
            if (!records[r])
                continue;
            for (const FieldSpec& f : table.fields) {
                if ((f.codec != FieldCodec::List && f.codec != FieldCodec::ListWord) ||
                    f.show != FieldShow::Shown || lang.ModelFlag(f.control) != 0)
                    continue;
                // A list the language file lacks says nothing about the value.
                const int list = f.ListFor(lang);
                const int code = StoredCode(*records[r], f);
                // A code is reported only when the list has items but the code's text is empty.
                if (!lang.ListItemText(list, code).empty() || lang.ListItems(list).empty())
                    continue;
                // A single-block form reports record 0, and a list form reports the one-based
                // position, so the third channel is 3.
                const int record = form->list == ListOf::None ? 0 : static_cast<int>(r) + 1;
                out.push_back({table.form, form->command, record, &f, code});
            }
        }
    }
    return out;
}

InvalidEntry UnsetFieldEntry(const UnsetField& unset, const CLanguage& lang) {
    const FieldSpec& f = *unset.field;
    const TableForm* form = FormOf(unset.table);
    InvalidEntry e;
    // Negative keys: the blocks' own rows use positive ones.
    const int place = (static_cast<int>(form ? form - TableForms : 0) + 1) * 32 + unset.record;
    // For example, the first entry with record 0 gives place 32, and the key is -(32 * 65536 +
    // control); the channel basic page (entry 12) with record 3 gives place 13 * 32 + 3 = 419.
    e.key = -(place * 65536 + (f.control & 0xFFFF));
    e.controlId = f.control;
    e.label = lang.ControlText(f.label != 0 ? f.label : f.control);
    // For record 3 on a paged form, the location is the caption text, then " - 3", then ": " and
    // the page's text.
    if (form) {
        e.location = lang.ControlText(form->caption);
        if (unset.record > 0)
            e.location += FormatText(" - %d", {unset.record});
        if (form->caption != form->table)
            e.location += ": " + lang.ControlText(form->table);
    }
    e.problem = FormatText(lang.MessageText(msg::UnsetFieldCode), {unset.code});
    e.form = unset.command;
    e.record = unset.record;
    return e;
}

int ValidateConfiguration(CParamStore& store, IValidationHooks* hooks) {
    // The hooks are optional: without them the log is still filled, but no focus is committed and
    // the log is not shown.
    if (hooks)
        hooks->CommitFocus();
    store.Validate();
    for (const UnsetField& unset : FindUnsetFields(store))
        store.InvalidLog().ReportInvalid(UnsetFieldEntry(unset, store.Language()));
    // The count includes the rows Validate found, not only unset fields.
    const int count = store.InvalidLog().Count();
    if (count > 0 && hooks)
        hooks->ShowInvalidLog();
    return count;
}

bool IsErasedImage(const std::uint8_t* image) {
    // True only when all ImageSize bytes equal Erased; the pointer must cover that many bytes.
    return std::all_of(image, image + ImageSize, [](std::uint8_t b) { return b == Erased; });
}

std::string ReadFindingsText(const ReadFindings& findings, const CLanguage& lang) {
    // An erased image takes precedence over unset fields; with neither, the text is empty.
    if (findings.erased)
        return FormatText(lang.MessageText(msg::RadioErased), {findings.unsetFields});
    if (findings.unsetFields > 0)
        return FormatText(lang.MessageText(msg::ReadUnsetFields), {findings.unsetFields});
    return {};
}

} // namespace zev
