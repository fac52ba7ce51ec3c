// The wizard's links to delivery, the data file, reminders and the
// installer. Each is one operation here so that the subsystem behind it
// plugs in without touching the command handling.
#include "CancelRegMgr.h"
#include "ProgramInstaller.h"
#include "RegFile.h"
#include "RegStatusWriter.h"
#include "RegWind.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "StoreFailureMessage.h"
#include "Trace.h"

#include <cstring>

namespace {
constexpr long kRemindMinutes = 20160;   // two weeks

std::string Code(const FieldList& headers, const char* tag)
{
    return headers.GetValue(tag).substr(0, 4);
}

// The services' data file as the RegFile's own: the file outlives the
// RegFile, which only forwards to it.
class SharedDataFile : public DataFile {
public:
    explicit SharedDataFile(DataFile& file) : file_(file) {}
    Status Check() override { return file_.Check(); }
    bool CreateEmpty() override { return file_.CreateEmpty(); }
    bool Read(std::size_t limit, std::string* bytes) override { return file_.Read(limit, bytes); }
    bool Replace(const std::string& bytes) override { return file_.Replace(bytes); }

private:
    DataFile& file_;
};

}  // namespace

void RegWind::LoadRecord()
{
    fw::PhaseScope phase("data file");
    dataFile_ = std::make_unique<RegFile>(std::make_unique<SharedDataFile>(services_.dataFile));
    dataFile_->Load();
    if (FieldList* shared = dataFile_->GetSharedFields())
        record_.InitialValues().Merge(*shared);
}

void RegWind::FindProductRecord()
{
    productMatch_ = false;
    if (!dataFile_)
        return;
    productRecord_ = dataFile_->FindProduct(Code(record_.Headers(), "MFGR"), Code(record_.Headers(), "PROD"));
    productMatch_ = dataFile_->IsLastProduct();
}

bool RegWind::SaveRecord()
{
    if (!dataFile_)
        return true;
    dataFile_->MergeSharedFields(record_.InitialValues());
    dataFile_->StoreProductFields(record_.Headers());
    // A file removed meanwhile or set read-only is left as it is, by rule;
    // only a write that failed is a failure.
    return dataFile_->Save() != RegFile::SaveResult::Failed;
}

void RegWind::MarkRegistered()
{
    const Field* item = record_.Headers().Find("itcd");
    if (!item || item->Length() == 0 || !productRecord_)
        return;
    const char c = item->Chars()[0];
    Field* registered = productRecord_->Find("rgit");
    if (!registered) {
        productRecord_->SetField(Field("rgit", item->Chars(), item->Length()));
        return;
    }
    if (registered->Find(&c, 1, 1) == 0)
        registered->AppendChar(c);
}

bool RegWind::RemindLater()
{
    char letters[3];
    language_.GetLettersTerminated(letters);
    const std::string product = Code(record_.Headers(), "PROD");
    {
        ReminderKeeper keeper(services_.profile, services_.clock);
        if (!keeper.AddReminder(product, record_.Headers().GetValue("PRNM"), fw::ProgramPath(), kRemindMinutes,
                                letters, "")) {
            ShowStoreFailure(Handle(), StoreFailure::Reminder);
            return false;
        }
    }
    if (services_.installer)
        services_.installer->InstallScheduler("Formwell SchedulerV2.exe");
    RegStatusWriter(services_.profile, services_.clock, product).WriteStatus('L');
    return true;
}

void RegWind::ScheduleSelfRemoval()
{
    if (services_.installer)
        services_.installer->ScheduleSelfDelete();
}

bool RegWind::ConfirmCancel(bool hideRemind)
{
    long minutes = kRemindMinutes;
    {
        ReminderKeeper keeper(services_.profile, services_.clock);
        long values[3];
        if (keeper.GetTestVals().size() >= 3 && ReminderKeeper::ReadTestVals(keeper.GetTestVals(), values, 3) == 3 &&
            values[2] >= 1 && values[2] <= 999)
            minutes = values[2];
    }
    const int templateId = reminderDialogId_ != 0 ? reminderDialogId_ : language_.Shift(2100);
    CancelRegMgr dialog(templateId, services_.profile, services_.clock, Code(record_.Headers(), "PROD"),
                        record_.Headers().GetValue("PRNM"), minutes, Handle());
    if (lastStatus_)
        dialog.SetNeverCode(lastStatus_);
    dialog.SetHideCancel(hideRemind);
    char letters[3];
    language_.GetLettersTerminated(letters);
    dialog.SetLanguage(letters);
    dialog.SetReminderText("");
    dialog.SetInstaller(services_.installer);
    const INT_PTR result = dialog.Run();
    if (dialog.OutcomeCode() == CancelRegMgr::kNever && (cleanupTriggers_ & 2))
        ScheduleSelfRemoval();
    // A template missing from the build gives -1: keep the wizard rather
    // than end it unasked.
    if (result == -1)
        return false;
    return result != IDOK;   // IDOK: the user stays
}
