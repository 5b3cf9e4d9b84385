/*
 * Tracks byte changes of the whole image against a snapshot and builds their log entries. Open
 * takes the snapshot. Each Update appends a ChangeEntry for every changed byte, moves the snapshot
 * forward and, when given a language, names the byte's owner. The owner text joins the form or
 * command that edits the area (PlaceText) with the labels of the fields whose bits changed
 * (ByteOwnerText). Bytes of the embedded password never show their values in an entry.
 */
#include "core/shell/DataWatch.h"

#include "core/channels/ChannelFields.h"
#include "core/features/EmbeddedBlock.h"
#include "core/language/Language.h"
#include "core/params/FormTables.h"
#include "core/service/BaseBand.h"
#include "core/shell/FrameRules.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

namespace {

// Most significant bit first: 0x05 gives "00000101".
std::string Bits(std::uint8_t v) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (v & (0x80 >> i))
            s[static_cast<std::size_t>(i)] = '1';
    return s;
}

std::string Plain(std::string text) {
    // Menu texts carry their accelerator marks.
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// The text of the command or form that edits an area, 0 for an area no form shows.
int PlaceTextId(Owner owner) {
    // TuneData maps to 0 here; PlaceText names it separately, because only its base-band bytes
    // have a form.
    switch (owner) {
    case Owner::RadioInfo:
        return cmd::RadioInfo;
    case Owner::Keys:
        return cmd::Keys;
    case Owner::Volume:
        return cmd::Volume;
    case Owner::Mic:
        return ctl::MicForm;
    case Owner::Vox:
        return cmd::Vox;
    case Owner::Misc:
        return cmd::Misc;
    case Owner::Mode:
        return cmd::Mode;
    case Owner::Personality:
        return cmd::Personality;
    case Owner::Dtmf:
        return cmd::DtmfSystem;
    case Owner::ScanList:
        return cmd::Scan;
    case Owner::Emergency:
        return cmd::Emergency;
    case Owner::TestFreq:
        return cmd::TestFreq;
    case Owner::Embedded:
        return cmd::Embedded;
    case Owner::Channel:
        return cmd::Channel;
    case Owner::None:
    case Owner::TuneData:
        return 0;
    }
    return 0;
}

std::string PlaceText(int address, const CLanguage& lang) {
    const Owner owner = MapRowOf(address).owner;
    const int id = PlaceTextId(owner);
    std::string place = id ? Plain(lang.ControlText(id)) : std::string();
    // The tune data's only form is the base band; the other bytes are the tuning's own.
    if (owner == Owner::TuneData && !FieldOwnersAt(address).empty())
        place = Plain(lang.ControlText(ctl::BaseBandDlg));
    // An area with no form text falls back to OwnerNameOf, as do tune-data bytes outside the
    // base-band fields.
    if (place.empty())
        return OwnerNameOf(address);
    const int record = RecordNumberOf(address);
    if (owner == Owner::Channel || owner == Owner::Personality) {
        // The tree's record node: "Channel 3" from "Channel 1".
        std::vector<std::string> nodes = RecordBranchTexts(place, record);
        return nodes.empty() ? place : nodes.back();
    }
    // A scan list appends its record number to the command text, so record 2 gives that text
    // followed by " 2".
    if (owner == Owner::ScanList)
        place += " " + FormatInt(record);
    return place;
}

} // namespace

// True for the FieldWidth bytes that start at the embedded block's Password offset in the image.
bool IsSecretByte(int address) {
    return address >= area::Embedded.first + static_cast<int>(EmbeddedRecord::Password) &&
           address < area::Embedded.first +
                         static_cast<int>(EmbeddedRecord::Password + EmbeddedRecord::FieldWidth);
}

std::string ByteOwnerText(int address, std::uint8_t changedBits, const CLanguage& lang) {
    std::vector<std::string> fields;
    auto add = [&fields](std::string text) {
        if (!text.empty() && std::find(fields.begin(), fields.end(), text) == fields.end())
            fields.push_back(std::move(text));
    };
    // Only fields whose mask overlaps the changed bits are named, and a field's label, when it has
    // one, is used before its control text.
    for (const FieldOwner& o : FieldOwnersAt(address)) {
        if ((o.Mask() & changedBits) == 0)
            continue;
        std::string text =
            Plain(lang.ControlText(o.field->label ? o.field->label : o.field->control));
        // The two sides of a channel share their labels, and so do the base band's two pages
        // for some fields: the group names the side.
        int group = o.form == ctl::ChannelBasicPage ? ChannelFieldGroup(*o.field)
                                                    : BaseBandFieldGroup(o.form, *o.field);
        if (group != 0)
            text = Plain(lang.ControlText(group)) + " " + text;
        add(text);
    }
    // A password byte adds a masked name. add drops empty and repeated texts, so two fields with
    // the same label show once.
    if (IsSecretByte(address))
        add("********");
    std::string text = PlaceText(address, lang);
    // Joined as "place: first, second"; with no fields the text is just the place.
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i == 0 ? ": " : ", ") + fields[i];
    return text;
}

void CDataWatch::Open(const std::uint8_t* image) {
    Clear();
    // The image must hold ImageSize bytes. The entries start empty, and every later Update
    // compares against this copy.
    std::copy(image, image + ImageSize, m_snapshot.begin());
}

int CDataWatch::Update(const std::uint8_t* image) {
    return Log(image, nullptr);
}

int CDataWatch::Update(const std::uint8_t* image, const CLanguage& lang) {
    return Log(image, &lang);
}

int CDataWatch::Log(const std::uint8_t* image, const CLanguage* lang) {
    int added = 0;
    // Each changed byte updates the snapshot, so it is reported again only when it changes again.
    // The XOR gives the changed bits: 0x12 to 0x16 gives 0x04.
    for (int a = 0; a < ImageSize; ++a) {
        std::uint8_t& old = m_snapshot[static_cast<std::size_t>(a)];
        if (old == image[a])
            continue;
        m_entries.push_back(MakeEntry(a, old, image[a]));
        if (lang)
            m_entries.back().owner =
                ByteOwnerText(a, static_cast<std::uint8_t>(old ^ image[a]), *lang);
        old = image[a];
        ++added;
    }
    return added;
}

int CDataWatch::EntryAt(GridCell cell) const {
    // Returns the earliest entry for the cell, although a byte changed twice has several; -1 when
    // there is none.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].cell == cell)
            return static_cast<int>(i);
    return -1;
}

std::string CDataWatch::RowHeader(int row) {
    // Row numbers count from 1, so row 1 shows the hex of 0 between "F:" and "_".
    return "F:" + FormatHex(static_cast<unsigned>(row - 1), 3) + "_";
}

std::string CDataWatch::ColumnHeader(int column) {
    return "_" + FormatHex(static_cast<unsigned>(column - 1));
}

std::string CDataWatch::CellText(std::uint8_t value) {
    return FormatHex(value, 2);
}

std::string CDataWatch::CellTextAt(int address, std::uint8_t value) {
    // Password bytes show SecretCellText instead of their value.
    return IsSecretByte(address) ? std::string(SecretCellText) : CellText(value);
}

ChangeEntry CDataWatch::MakeEntry(int address, std::uint8_t oldValue, std::uint8_t newValue) {
    ChangeEntry e;
    e.address = address;
    e.oldValue = oldValue;
    e.newValue = newValue;
    e.cell = CellOf(address);
    const std::string prefix = "$E.0x" + FormatHex(static_cast<unsigned>(address)) + ":";
    if (IsSecretByte(address)) {
        // The entry says that the byte changed, never what it holds.
        e.line = prefix + SecretCellText + "->" + SecretCellText;
        e.bitText = prefix + "********\r\n->********";
        e.decimalText = e.line;
        return e;
    }
    // bitText puts the old and new bit strings on two lines, joined by a CR LF before "->".
    e.line = prefix + FormatHex(oldValue, 2) + "->" + FormatHex(newValue, 2);
    e.bitText = prefix + Bits(oldValue) + "\r\n->" + Bits(newValue);
    e.decimalText = prefix + FormatInt(oldValue, 2, true) + "->" + FormatInt(newValue, 2, true);
    return e;
}

} // namespace zev
