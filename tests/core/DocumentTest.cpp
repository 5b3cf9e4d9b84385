#include "core/document/Document.h"
#include "StoreFixture.h"
#include "core/transfer/FactoryExchange.h"
#include "core/util/Version.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// Records what the document asked of the window.
class FakeUi : public IDocumentUi {
public:
    bool answer = true;
    std::vector<int> asked, shown;
    std::string title;
    std::string savePath; // empty: the save dialog is cancelled
    std::string saveComment;
    std::string openPath;
    std::vector<std::string> recent;
    int closeAll = 0, refreshed = 0, branches = 0, radioInfo = 0;
    std::function<void()> onCommit; // an edit in progress reaching its block

    void CommitFocus() override {
        if (onCommit)
            onCommit();
    }

    bool AskYesNo(int id) override {
        asked.push_back(id);
        return answer;
    }
    void ShowMessage(int id) override { shown.push_back(id); }
    void CloseAllForms() override { ++closeAll; }
    void RefreshAfterLoad() override { ++refreshed; }
    void RefreshRecordBranches() override { ++branches; }
    void RefreshRadioInfoForms() override { ++radioInfo; }
    void SetTitle(const std::string& t) override { title = t; }
    bool ChooseOpenPath(std::string& path) override {
        path = openPath;
        return !openPath.empty();
    }
    bool ChooseSavePath(std::string& path, std::string& comment, const ConfigHeader&) override {
        asked.push_back(-1); // the save dialog was shown
        path = savePath;
        comment = saveComment;
        return !savePath.empty();
    }
    void AddRecentFile(const std::string& path) override { recent.push_back(path); }
};

struct DocWorld : StoreWorld {
    FakeUi ui;
    CDocument doc{*lang, *catalog, *store, ui};
    DocWorld() : StoreWorld("TP300", "446-446") {
        // The lists whose default codes the fixture does not name are the shipped ones here:
        // Save and Write refuse a field without a valid value.
        std::string texts = zevtest::kFixtureLanguage;
        for (auto [from, to] :
             {std::pair{"S0204908=0.Off;1.Low;2.High\n",
                        "S0204908=0.Off;1:1:15:1:1:1:0;255.Follow Volume Knob\n"},
              std::pair{"S0202325=0:1:10:1:0:1:0\n", "S0202325=0.Off;10:10:250:1:10:10:0\n"}})
            texts.replace(texts.find(from), std::string(from).size(), to);
        home.WriteFile("ZEV_E.lng", texts + "\n[Setting]\nS0200128=Radio Tool\n");
        lang->SelectLanguage(0, false); // the language file is read when it is selected
    }
    // A configuration file of this world's model with a recognisable image.
    std::string MakeFile(const std::string& name, const std::string& modelId,
                         const std::string& version, std::uint8_t marker) {
        std::array<std::uint8_t, ImageSize> image;
        image.fill(0xFF);
        image[1500] = marker;
        CConfigFile f;
        f.SetHeader(BuildHeader(modelId, "File model", "433-434", 1, 1, version));
        std::string path = home.Path(name);
        EXPECT_TRUE(f.Write(path, nullptr, 0, image.data(), ImageSize, "c"));
        return path;
    }
};

} // namespace

TEST(DocumentRules, TitleHelpPathVersion) {
    EXPECT_EQ(TitleText("Cap", ""), "Cap");
    EXPECT_EQ(TitleText("Cap", "/a/b.dat"), "Cap [ /a/b.dat ]");
    EXPECT_EQ(DefaultSetPath("/p/", "A", "446-446"), "/p/A446-446DefaultSet.dat");
    struct Case {
        const char* version;
        int result;
    };
    for (auto c : {Case{"1.01.02.001", 0}, Case{"1.01.09", 0}, Case{"1.02", 1}, Case{"1.00.99", -1},
                   Case{"2", 1}, Case{"", -1}, Case{"1.01", 0}})
        EXPECT_EQ(CompareVersion(c.version), c.result) << c.version;
}

TEST(Document, FirstNewAsksNothingSecondAsks) {
    DocWorld w;
    EXPECT_TRUE(w.doc.New());
    EXPECT_TRUE(w.ui.asked.empty());
    EXPECT_EQ(w.ui.title, "Radio Tool");
    EXPECT_EQ(w.store->Channels().size(), 16u); // no default-set file: the block defaults
    EXPECT_EQ(w.lang->Model().radioVersion, "1.01.02.001");

    w.store->Channels().resize(3);
    w.ui.answer = false;
    EXPECT_FALSE(w.doc.New());
    EXPECT_EQ(w.ui.asked, std::vector<int>{msg::ConfirmDiscard});
    EXPECT_EQ(w.store->Channels().size(), 3u);
    w.ui.answer = true;
    EXPECT_TRUE(w.doc.New());
    EXPECT_EQ(w.store->Channels().size(), 16u);
}

TEST(Document, DefaultSetFileIsLoadedAndStamped) {
    DocWorld w;
    std::array<std::uint8_t, ImageSize> image;
    image.fill(0xFF);
    image[1408 + 18] = 0xFF; // one channel
    image[2000] = 0x42;
    CConfigFile f;
    f.SetHeader(BuildHeader("TP300", "x", "446-446", 0, 0, ToolVersion));
    ASSERT_TRUE(f.Write(DefaultSetPath(w.lang->ProgramDir(), "TP300", "446-446"), nullptr, 0,
                        image.data(), ImageSize, ""));
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(w.doc.LoadDefaultSet());
    EXPECT_EQ(w.store->Image()[2000], 0x42);
    EXPECT_EQ(w.store->Channels().size(), 1u);
    ProgrammingStamp now = MakeStamp(before);
    EXPECT_EQ(w.store->Image()[32 + 6], now[6]);
    EXPECT_EQ(w.store->RadioInfo()[16 + 5], now[5]);
    EXPECT_TRUE(w.doc.currentPath.empty());
}

TEST(Document, RefusedFilesLeaveTheConfiguration) {
    struct Case {
        const char* name;
        const char* model;
        const char* version;
        bool truncate;
        int message;
    };
    const Case cases[] = {
        {"model the catalogue does not list", "TPQ", "1.01.02.001", false, msg::FileOtherFamily},
        {"no model", "", "1.01.02.001", false, msg::FileOtherFamily},
        {"newer version", "TP300", "1.02.00", false, msg::VersionNewer},
        {"older version", "TP300", "1.00.07", false, msg::VersionOlder},
        {"truncated image", "TP300", "1.01.02.001", true, msg::FileUnreadable},
    };
    for (const auto& c : cases) {
        DocWorld w;
        w.doc.New();
        w.doc.currentPath = w.home.Path("previous.dat");
        std::array<std::uint8_t, ImageSize> before;
        std::memcpy(before.data(), w.store->Image(), ImageSize);
        std::string path = w.MakeFile("f.dat", c.model, c.version, 0x77);
        if (c.truncate)
            std::filesystem::resize_file(path, 2000);
        EXPECT_FALSE(w.doc.OpenPath(path)) << c.name;
        EXPECT_EQ(w.ui.shown, std::vector<int>{c.message}) << c.name;
        EXPECT_EQ(w.lang->Model().modelId, "TP300") << c.name;
        EXPECT_EQ(w.lang->Model().freqRange, "446-446") << c.name;
        EXPECT_EQ(w.doc.currentPath, w.home.Path("previous.dat")) << c.name;
        EXPECT_EQ(std::memcmp(before.data(), w.store->Image(), ImageSize), 0) << c.name;
        EXPECT_EQ(w.store->Channels().size(), 16u) << c.name;
    }
}

TEST(Document, OpenAppliesTheFile) {
    DocWorld w;
    w.doc.New();
    std::string path = w.MakeFile("ok.dat", "TP300", "1.01.07", 0x77);
    ASSERT_TRUE(w.doc.OpenPath(path));
    EXPECT_EQ(w.store->Image()[1500], 0x77);
    EXPECT_EQ(w.lang->Model().modelName, "File model");
    EXPECT_EQ(w.lang->Model().freqRange, "433-434");
    EXPECT_EQ(w.lang->Model().signal, 1);
    EXPECT_EQ(w.lang->Model().radioVersion, "1.01.07");
    EXPECT_EQ(w.doc.currentPath, path);
    EXPECT_EQ(w.ui.title, "Radio Tool [ " + path + " ]");
    EXPECT_EQ(w.catalog->CurrentFlags(), 1);

    // Every model the catalogue lists opens, whatever its family text (TPX has none).
    for (const char* model : {"TP310", "TP510", "TPX"}) {
        std::string other = w.MakeFile(std::string(model) + ".dat", model, "1.01.07", 0x55);
        ASSERT_TRUE(w.doc.OpenPath(other)) << model;
        EXPECT_EQ(w.lang->Model().modelId, model);
        EXPECT_EQ(w.store->Image()[1500], 0x55) << model;
        EXPECT_EQ(w.doc.currentPath, other);
    }
    ASSERT_TRUE(w.doc.OpenPath(path));

    EXPECT_FALSE(w.doc.OpenPath(w.home.Path("missing.dat")));
    EXPECT_EQ(w.ui.shown.back(), msg::FileUnreadable);
    EXPECT_EQ(w.doc.currentPath, path);

    EXPECT_FALSE(w.doc.OpenRecent(w.home.Path("missing.dat")));
    EXPECT_EQ(w.ui.shown.back(), msg::RecentFileUnreadable);
    EXPECT_TRUE(w.doc.currentPath.empty());
}

TEST(Document, SaveAsThenSave) {
    DocWorld w;
    w.doc.New();
    // Save without a path is Save As; a cancelled dialog writes nothing.
    EXPECT_FALSE(w.doc.Save());
    EXPECT_EQ(w.ui.asked, std::vector<int>{-1});

    w.ui.savePath = w.home.Path("saved.dat");
    w.ui.saveComment = "first";
    ASSERT_TRUE(w.doc.Save());
    EXPECT_EQ(w.doc.currentPath, w.ui.savePath);
    EXPECT_EQ(w.ui.recent, std::vector<std::string>{w.ui.savePath});
    ConfigHeader h;
    ASSERT_TRUE(CConfigFile::ReadHeader(w.ui.savePath, h));
    EXPECT_EQ(h.ModelIdText(), "TP300");
    EXPECT_EQ(h.Low(), 446);
    EXPECT_EQ(h.Flags(), 130);
    EXPECT_EQ(h.RadioVersionText(), "1.01.02.001");

    // Save writes to the current path without a dialog and keeps the comment.
    w.store->Keys()[KeyRecord::Sk2Long] = 66;
    w.ui.asked.clear();
    ASSERT_TRUE(w.doc.Save());
    EXPECT_TRUE(w.ui.asked.empty());
    std::string comment;
    ASSERT_TRUE(CConfigFile::ReadComment(w.ui.savePath, comment));
    EXPECT_EQ(comment, "first");
    w.store->Keys()[KeyRecord::Sk2Long] = 80;
    ASSERT_TRUE(w.doc.OpenPath(w.ui.savePath));
    EXPECT_EQ(w.store->Keys()[KeyRecord::Sk2Long], 66);

    // A failed Save As keeps the path and the title.
    std::string title = w.ui.title;
    w.ui.savePath = w.home.Path("no/such/dir.dat");
    EXPECT_FALSE(w.doc.SaveAs());
    EXPECT_EQ(w.ui.shown.back(), msg::FileWriteFailed);
    EXPECT_EQ(w.doc.currentPath, w.home.Path("saved.dat"));
    EXPECT_EQ(w.ui.title, title);
}

TEST(Document, ReadAndWriteHousekeeping) {
    DocWorld w;
    w.doc.New();
    w.doc.currentPath = "/somewhere.dat";
    // The radio holds a valid configuration of three channels.
    w.store->Channels().resize(3);
    w.store->ScanLists()[0]->Buffer()[ScanListRecord::EntryCount] = 3;
    MemoryImage received;
    w.store->Pack(received.data());
    received[600] = 0x12;
    w.store->Channels().resize(1);
    ModelIdentity radio{"TP300", "Radio Name", "446-446", 1, "1.01.07"};
    w.doc.AfterRead(received, radio, 3);
    EXPECT_TRUE(w.doc.currentPath.empty());
    EXPECT_EQ(w.lang->Model(), radio);
    EXPECT_EQ(w.lang->ComPort(), 3);
    EXPECT_EQ(w.ui.title, "Radio Tool");
    EXPECT_EQ(w.store->Channels().size(), 3u);
    EXPECT_EQ(w.store->Emergency()[8], 0x12);

    MemoryImage toSend{};
    ASSERT_TRUE(w.doc.PrepareWrite(toSend));
    EXPECT_EQ(w.store->Image()[825], 8);
    EXPECT_EQ(toSend, w.store->ImageCopy()); // the packed image goes to the radio

    // Invalid data refuses the write: a scan list entry without its channel.
    w.store->ScanLists()[0]->Buffer()[ScanListRecord::EntryCount] = 4;
    w.store->Keys()[KeyRecord::TkShort] = 66;
    EXPECT_FALSE(w.doc.PrepareWrite(toSend));
    EXPECT_EQ(w.ui.shown.back(), msg::InvalidData);
    EXPECT_EQ(w.store->Image()[120], 29); // not packed
    EXPECT_TRUE(w.store->InvalidLog().HasInvalid());

    // Save refuses the same way and writes nothing.
    w.ui.savePath = w.home.Path("never.dat");
    EXPECT_FALSE(w.doc.SaveAs());
    EXPECT_EQ(w.ui.shown.back(), msg::InvalidData);
    EXPECT_FALSE(std::filesystem::exists(w.ui.savePath));
    // The stamp the radio got reaches the image and the radio information; the port that
    // answered is remembered.
    w.doc.AfterWrite(ProgrammingStamp{59, 1, 2, 3, 4, 5, 6, 7}, 5);
    EXPECT_EQ(w.store->Image()[32], 59);
    EXPECT_EQ(w.store->Image()[39], 7);
    EXPECT_EQ(w.store->RadioInfo()[16], 59);
    EXPECT_EQ(w.ui.radioInfo, 1);
    EXPECT_EQ(w.lang->ComPort(), 5);
}

// An image block of any length but the memory's is a damaged file: Open refuses it with the
// message of an unreadable file and lays none of it over the configuration.
TEST(Document, ImageBlockOfOtherLengthIsRefused) {
    for (std::uint32_t length : {0u, 1u, 1024u, 2047u, 2049u}) {
        SCOPED_TRACE(length);
        DocWorld w;
        w.doc.New();
        std::array<std::uint8_t, ImageSize> before;
        std::memcpy(before.data(), w.store->Image(), ImageSize);
        std::vector<std::uint8_t> image(length, 0x77);
        CConfigFile f;
        f.SetHeader(BuildHeader("TP300", "File model", "433-434", 1, 1, "1.01.02.001"));
        const std::string path = w.home.Path("short.dat");
        ASSERT_TRUE(f.Write(path, nullptr, 0, image.data(), length, "c"));
        EXPECT_FALSE(w.doc.OpenPath(path));
        EXPECT_EQ(w.ui.shown, std::vector<int>{msg::FileUnreadable});
        EXPECT_EQ(w.lang->Model().freqRange, "446-446");
        EXPECT_EQ(std::memcmp(before.data(), w.store->Image(), ImageSize), 0);
    }
}

// The undo history follows the document: New, Open and a read start a new one (a refused file
// keeps it), Save marks what the file holds, a failed save does not, and a write's new stamp is
// no step and leaves the modified state as it was.
TEST(Document, UndoHistoryFollowsTheFileCommands) {
    DocWorld w;
    CUndoSteps undo(*w.store, *w.lang);
    w.doc.undo = &undo;
    auto edit = [&w, &undo](std::uint8_t value) {
        w.store->Keys()[KeyRecord::Sk2Long] = value;
        return undo.RecordStep();
    };
    w.doc.New();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.IsModified());

    ASSERT_TRUE(edit(66));
    EXPECT_TRUE(undo.IsModified());
    w.ui.savePath = w.home.Path("no/such/dir.dat");
    EXPECT_FALSE(w.doc.SaveAs());
    EXPECT_TRUE(undo.IsModified()) << "nothing was written";
    w.ui.savePath = w.home.Path("saved.dat");
    ASSERT_TRUE(w.doc.SaveAs());
    EXPECT_FALSE(undo.IsModified());
    EXPECT_TRUE(undo.CanUndo()) << "a save keeps the history";
    ASSERT_TRUE(undo.Undo());
    EXPECT_TRUE(undo.IsModified()) << "the file holds the edit";
    ASSERT_TRUE(undo.Redo());
    EXPECT_FALSE(undo.IsModified());

    // A change not recorded yet is what Save writes: it is a step, and saved.
    w.store->Keys()[KeyRecord::Sk2Long] = 80;
    ASSERT_TRUE(w.doc.Save());
    EXPECT_EQ(undo.History().UndoCount(), 2u);
    EXPECT_FALSE(undo.IsModified());

    w.doc.AfterWrite(ProgrammingStamp{59, 1, 2, 3, 4, 5, 6, 7}, 5);
    EXPECT_FALSE(undo.IsModified());
    EXPECT_EQ(undo.History().UndoCount(), 2u);
    EXPECT_EQ(undo.Capture().image[32], 59);

    // A refused file changes nothing; an opened one starts again.
    ASSERT_TRUE(edit(29));
    EXPECT_FALSE(w.doc.OpenPath(w.MakeFile("other.dat", "XX999", "1.01.07", 0x77)));
    EXPECT_TRUE(undo.CanUndo());
    ASSERT_TRUE(w.doc.OpenPath(w.ui.savePath));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.IsModified());

    ASSERT_TRUE(edit(66));
    ModelIdentity radio{"TP300", "Radio Name", "446-446", 1, "1.01.07"};
    w.doc.AfterRead(undo.Capture().image, radio, 3);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.IsModified());

    ASSERT_TRUE(edit(29));
    ASSERT_TRUE(w.doc.New()); // the second New asks; the fake says Yes
    EXPECT_FALSE(undo.CanUndo());
}

// A service command found the radio: its identity and port are taken; the configuration stays
// unless the radio is of another model, which brings that model's default set.
TEST(Document, AfterServiceConnectTakesTheRadio) {
    DocWorld w;
    w.doc.New();
    w.store->Channels().resize(3);
    w.doc.currentPath = "/kept.dat";
    ModelIdentity same{"TP300", "Renamed", "446-446", 2, "1.01.07"};
    w.doc.AfterServiceConnect(same, false, 4);
    EXPECT_EQ(w.lang->Model(), same);
    EXPECT_EQ(w.lang->ComPort(), 4);
    EXPECT_EQ(w.store->Channels().size(), 3u);
    EXPECT_EQ(w.doc.currentPath, "/kept.dat");
    EXPECT_GE(w.ui.closeAll, 1);

    ModelIdentity other{"TP310", "Other", "446-446", 0, "1.01.03"};
    w.doc.AfterServiceConnect(other, true, 0);
    EXPECT_EQ(w.lang->Model(), other); // the radio's version, not the default set's
    EXPECT_EQ(w.lang->ComPort(), 4);
    EXPECT_TRUE(w.doc.currentPath.empty());
}

TEST(Document, TuneDataWriteSendsTheConfigurationAsTheFormsHoldIt) {
    DocWorld w;
    w.doc.New();
    constexpr std::size_t at = 5;
    w.store->Image()[area::TuneData.first + at] = 0x11;
    // The edit of a tune value still in its control reaches the block only when committed:
    // the image sent must hold it, so the commit comes before the pack.
    w.ui.onCommit = [&] { w.store->TuneData().Buffer()[at] = 0x5A; };
    MemoryImage image{};
    w.doc.PrepareTuneDataWrite(image);
    EXPECT_EQ(image[area::TuneData.first + at], 0x5A);
    EXPECT_EQ(w.store->Image()[area::TuneData.first + at], 0x5A);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), w.store->Image()));
}

namespace {

struct AnswerRange : IRangeQuestion {
    bool yes = false;
    int asked = 0;
    bool AskAddRange(const std::string&) override {
        ++asked;
        return yes;
    }
};

} // namespace

TEST(Document, FactoryCloseAnswersAreAppliedByTheDocument) {
    struct Case {
        const char* name;
        FactoryChanges changes;
        bool yesToNewRange;
        // expected
        std::string modelName, range;
        int signal, asked;
        bool formsClosed;
        bool defaultSet; // the default set replaced the configuration
    };
    FactoryChanges none;
    FactoryChanges nameSignal;
    nameSignal.modelName = nameSignal.signal = true;
    nameSignal.newModelName = "Renamed";
    nameSignal.newSignal = 3;
    FactoryChanges known;
    known.range = true;
    known.lowMHz = 433;
    known.highMHz = 434;
    FactoryChanges unknown = known;
    unknown.lowMHz = 450;
    unknown.highMHz = 460;
    const Case cases[] = {
        {"nothing changed", none, false, "Tester", "446-446", 0, 0, false, false},
        {"name and signalling", nameSignal, false, "Renamed", "446-446", 3, 0, true, false},
        {"a range the catalogue knows", known, false, "Tester", "433-434", 0, 0, true, true},
        {"a new range refused", unknown, false, "Tester", "446-446", 0, 1, true, false},
        {"a new range added", unknown, true, "Tester", "450-460", 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocWorld w;
        w.doc.New();
        w.store->Channels().resize(3);
        w.ui.closeAll = 0;
        CRadioInfoBlock copy;
        std::copy_n(w.store->RadioInfo().Buffer(), copy.Size(), copy.Buffer());
        copy.SetText(RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth, "SN-4711");
        AnswerRange question;
        question.yes = c.yesToNewRange;

        w.doc.ApplyFactoryChanges(c.changes, copy, question);

        EXPECT_EQ(w.lang->Model().modelName, c.modelName);
        EXPECT_EQ(w.lang->Model().freqRange, c.range);
        EXPECT_EQ(w.lang->Model().signal, c.signal);
        EXPECT_EQ(w.lang->Model().modelId, "TP300");
        EXPECT_EQ(question.asked, c.asked);
        EXPECT_EQ(w.ui.closeAll > 0, c.formsClosed);
        EXPECT_EQ(w.store->Channels().size(), c.defaultSet ? 16u : 3u);
        EXPECT_EQ(w.catalog->Contains(450, 460), c.yesToNewRange);
        // Whatever was answered, the serial number reaches the configuration (after a
        // default set too).
        EXPECT_EQ(w.store->RadioInfo().Text(RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth),
                  "SN-4711");
    }
}

// A service connection to a radio of another model asks question 800 before its default set
// replaces unsaved edits, and only then. Rows: an unsaved edit, the answer, asked, taken.
TEST(Document, AfterServiceConnectAsksBeforeUnsavedEditsGo) {
    struct Case {
        bool edited;
        bool answer;
        bool modelChanged;
        bool asked;
        bool taken;
    };
    const Case cases[] = {
        {true, false, true, true, false},
        {true, true, true, true, true},
        {false, false, true, false, true},
        {true, false, false, false, true},
    };
    for (const Case& c : cases) {
        DocWorld w;
        CUndoSteps undo(*w.store, *w.lang);
        w.doc.undo = &undo;
        w.doc.New();
        const ModelIdentity before = w.lang->Model();
        if (c.edited) {
            w.store->Misc()[0] ^= 0x01;
            undo.RecordStep();
        }
        const std::uint8_t misc = w.store->Misc()[0];
        w.ui.answer = c.answer;
        w.ui.asked.clear();
        ModelIdentity radio{c.modelChanged ? "TP310" : "TP300", "Radio", "446-446", 0, "1.01.03"};
        EXPECT_EQ(w.doc.AfterServiceConnect(radio, c.modelChanged, 3), c.taken);
        EXPECT_EQ(w.ui.asked, c.asked ? std::vector<int>{msg::ConfirmDiscard} : std::vector<int>{});
        EXPECT_EQ(w.lang->Model(), c.taken ? radio : before);
        EXPECT_EQ(w.lang->ComPort() == 3, c.taken);
        if (!c.taken || !c.modelChanged) {
            EXPECT_EQ(w.store->Misc()[0], misc); // the edit is still there
        }
    }
}
