/*
 * Runs the script commands that fill the wizard's record and compares the lists of that record
 * afterwards. Values come from the script line itself, the registry, an external file or the
 * command line, with MemoryEnvironment supplying the first two outside sources. Most tests put a
 * value in place first, which shows whether a command replaces, merges or leaves alone. The last
 * tests cover header references inside list items, where the values flow the other way, from the
 * record into a list.
 */
#include "KvStringList.h"
#include "RecordCommands.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(SetFieldFamily, ValueRule)
{
    ScriptFixture f;
    // The old value makes the two KEEP lines telling: neither "_" nor a blank value may overwrite
    // it.
    f.wizard.record.Fields().Set("KEEP", "old");
    f.Run(">SETFIELD FNAM   Ann Lee   \n"
          ">SETFIELD KEEP _\n"
          ">SETFIELD KEEP    \n"
          ">SETHEADER PROD BRV2\n"
          ">SETINITIALVALUE CITY Oslo\r\n"
          ">SETBLANKVALUE ZIPC none\n"
          ">END\n");
    // Blanks around the value go and those inside stay. The number picks the record's list: 0
    // fields, 1 headers, 2 initial values, 4 blank values.
    EXPECT_EQ("Ann Lee", f.Field(0, "FNAM"));
    EXPECT_EQ("old", f.Field(0, "KEEP"));
    EXPECT_EQ("BRV2", f.Field(1, "PROD"));
    EXPECT_EQ("Oslo", f.Field(2, "CITY"));
    EXPECT_EQ("none", f.Field(4, "ZIPC"));
}

TEST(SetFieldFamily, LinesBeforeTheWizardExistAreDropped)
{
    MemoryEnvironment env;
    RecordingWizard wizard;
    // Built by hand because ScriptFixture sets the wizard in its constructor, and this test needs
    // a run without one.
    ScriptInterpreter interpreter(env, "", "EN");
    FieldList headers;
    headers.Set("PRNM", "Deluxe");
    interpreter.SetCommandLineHeaders(&headers);
    KvTextStream before(">SETFIELD FNAM Ann\n>GETCOMMANDLINEHEADERS\n>DOLISTSUBS none\n>END\n");
    interpreter.RunScript(&before);
    // The wizard made afterwards holds nothing of them; the lines after it act.
    interpreter.SetWizard(&wizard);
    KvTextStream after(">SETFIELD LNAM Lee\n>END\n");
    interpreter.RunScript(&after);
    EXPECT_EQ(nullptr, wizard.record.Fields().Find("FNAM"));
    EXPECT_EQ(nullptr, wizard.record.Headers().Find("PRNM"));
    EXPECT_EQ("Lee", wizard.record.Fields().GetValue("LNAM"));
}

TEST(GetRegistry, PathsHivesAndKinds)
{
    ScriptFixture f;
    f.env.registry["L\\Software\\Maker\\Product\\Serial"] = "1234";
    f.env.registry["U\\Direct"] = "top";
    f.env.registry["U\\Software\\Empty"] = "";
    f.env.registry["L\\Software\\Long"] = std::string(300, 'r');
    f.Run(">GETREGISTRY SERIAL LOCAL HEADER 0 Software\\Maker\\Product\\Serial\r\n"
          ">GETREGISTRY DRCT USER FIELD 0 Direct\n"
          ">GETREGISTRY MISS LOCAL H 0 Software\\Maker\\Nothing\\Serial\n"
          ">GETREGISTRY EMPT U U 0 Software\\Empty\n"
          ">GETREGISTRY OTHR C H 0 Direct\n"
          ">GETREGISTRY LONG L U 0 Software\\Long\n"
          ">END\n");
    // The tag is cut to four characters, so SERIAL is stored as SERI. The third word picks the
    // list, and its first letter is enough: H for headers, U for fields.
    EXPECT_EQ("1234", f.Field(1, "SERI"));
    EXPECT_EQ("top", f.Field(0, "DRCT"));
    EXPECT_EQ(nullptr, f.wizard.record.Fields().Find("MISS"));
    EXPECT_EQ(nullptr, f.wizard.record.Headers().Find("MISS"));
    // An empty registry text counts as nothing found, so no field is made.
    EXPECT_EQ(nullptr, f.wizard.record.Fields().Find("EMPT"));
    EXPECT_EQ(nullptr, f.wizard.record.Headers().Find("OTHR"));
    // The 300 characters are cut to 255.
    EXPECT_EQ(255u, f.Field(0, "LONG").size());
}

TEST(GetExternalFields, ReplacesHeadersAndChoosesTheStartPage)
{
    struct Case {
        const char* file;
        bool alternate;
    } cases[] = {
        {"PROD:BRV2\r=SRM:1\rREGI:42\r", true},
        {"PROD:BRV2\r=SRM:0\rREGI:42\r", false},
        {"PROD:BRV2\r\n=SRM:1\r\nREGI:42\r\n", true},
        {"PROD:BRV2\n=SRM:1\nbad\nREGI:42", true},
        {"PROD:BRV2\r=SRM:1\r=SRM:0\rREGI:42\r", true},   // a later entry does not undo it
        {"PROD:BRV2\r=SRM:0\r=SRM:1\rREGI:42\r", true},
    };
    // Entries may end in CR, LF or both, and the last may lack its line end. The line "bad" has no
    // tag and colon and is dropped. A =SRM:1 at any place turns the alternate start on.
    for (const Case& c : cases) {
        ScriptFixture f;
        f.wizard.record.Headers().Set("MFGR", "gone");
        f.wizard.record.InitialValues().Set("CITY", "kept");
        f.env.files["C:\\temp\\ext.reg"] = c.file;
        f.Run(">GETEXTERNALFIELDS x ext.reg y 0\n>END\n");
        const FieldList& headers = f.wizard.record.Headers();
        // Exactly two headers means that MFGR was cleared and that =SRM was not stored.
        ASSERT_EQ(2, headers.Count()) << c.file;
        EXPECT_EQ("BRV2", headers.GetValue("PROD")) << c.file;
        EXPECT_EQ("42", headers.GetValue("REGI")) << c.file;
        // The entries also go into the initial values, but there they are merged: CITY survives.
        EXPECT_EQ("42", f.Field(2, "REGI")) << c.file;
        EXPECT_EQ("kept", f.Field(2, "CITY")) << c.file;
        EXPECT_EQ(nullptr, f.wizard.record.InitialValues().Find("=SRM")) << c.file;
        EXPECT_EQ(c.alternate, f.wizard.alternateStart) << c.file;
        EXPECT_TRUE(f.env.messages.empty());
    }
}

TEST(GetExternalFields, AMissingFileSaysSoAndChangesNothing)
{
    ScriptFixture f;
    f.wizard.record.Headers().Set("MFGR", "BRVL");
    // The table holds only entry 2, and its text must not be taken for the message, which stays
    // the default.
    f.Run(">STRINGTABLE PARS ENGL\n2 other\n>GETEXTERNALFIELDS x absent.reg y 0\n>END\n");
    ASSERT_EQ(1u, f.env.messages.size());
    EXPECT_EQ("An external reg file is missing", f.env.messages[0]);
    EXPECT_EQ("BRVL", f.Field(1, "MFGR"));
}

TEST(GetCommandLineHeaders, MergesIntoTheHeaders)
{
    ScriptFixture f;
    FieldList commandLine;
    commandLine.Set("PRNM", "Deluxe");
    f.interpreter.SetCommandLineHeaders(&commandLine);
    f.wizard.record.Headers().Set("PROD", "BRV2");
    f.wizard.record.Headers().Set("PRNM", "Plain");
    f.Run(">GETCOMMANDLINEHEADERS\n>END\n");
    EXPECT_EQ("Deluxe", f.Field(1, "PRNM"));
    // Set changes an existing tag in place, so PROD keeps the first position.
    EXPECT_EQ("PROD", f.wizard.record.Headers().At(0).TagStr());
}

TEST(DoListSubs, ReplacesTheFirstHeaderReference)
{
    ScriptFixture f;
    f.wizard.record.Headers().Set("PROD", "BRV2");
    f.Run(">LIST urls\n"
          "a<PROD>b\n"
          "a<PRODX>b\n"
          "<NONE>x\n"
          "<PROD><PROD>\n"
          "x>y<PROD>\n"
          ">DOLISTSUBS urls\n>DOLISTSUBS missing\n>END\n");
    // Each item gets at most one replacement. A reference is '<', four characters and '>', so
    // <PRODX> stays as it is, while <NONE>, a header that does not exist, becomes empty text. The
    // missing list is passed over.
    KvStringList* list = f.interpreter.FindList("urls");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("aBRV2b", list->GetItemText(0));
    EXPECT_EQ("a<PRODX>b", list->GetItemText(1));
    EXPECT_EQ("x", list->GetItemText(2));
    EXPECT_EQ("BRV2<PROD>", list->GetItemText(3));
    EXPECT_EQ("x>y<PROD>", list->GetItemText(4));   // the first '>' is not five after the '<'
}

TEST(DoListSubs, AnOverlongResultKeepsWhatFits)
{
    KvStringList list;
    list.AddItem(std::string(500, 'a') + "<LONG>");
    FieldList headers;
    headers.Set("LONG", std::string(255, 'b'));
    SubstituteHeaders(list, headers);
    // 500 + 255 would make 755 characters; the result is cut at 511.
    EXPECT_EQ(511u, list.GetItemText(0).size());
}
