/*
 * Ties the visibility of the SAFI element to the state of SAOT on pages tagged "-SAF". Showing
 * such a page subscribes the wizard to SAOT, whose events then reach OnEvent.
 */
#include "MossgateRegWind.h"

#include "KvControl.h"
#include "KvRegPage.h"

void MossgateRegWind::OnPageShown(int index)
{
    KvRegPage* page = Page(index);
    if (!page || !page->HasTag("-SAF"))
        return;
    KvWind* saot = FindByTag("SAOT");
    // A page shown again must not make the wizard hear each event twice.
    if (saot && saot != listeningTo_) {
        saot->AddListener(this);
        // Remembers only the latest source, which is enough to skip a repeat subscription.
        listeningTo_ = saot;
    }
}

long MossgateRegWind::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged || code == kEventGroupSelection) {
        KvRegPage* page = CurrentPageObject();
        if (page && page->HasTag("-SAF")) {
            auto* saot = dynamic_cast<KvControl*>(FindByTag("SAOT"));
            KvWind* safi = FindByTag("SAFI");
            if (saot && safi)
                safi->Show(saot->GetState() != 0);
        }
    }
    // The base class gets every event, including those handled above.
    return RegWind::OnEvent(source, code, argument);
}

std::unique_ptr<RegWind> CreateMossgateRegWind(KvInStream& in, ScriptInterpreter& interpreter,
                                               WizardServices& services)
{
    return std::make_unique<MossgateRegWind>(in, &interpreter, services);
}
