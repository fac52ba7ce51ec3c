#include "MossgateRegWind.h"

#include "KvControl.h"
#include "KvRegPage.h"

void MossgateRegWind::OnPageShown(int index)
{
    KvRegPage* page = Page(index);
    if (!page || !page->HasTag("-SAF"))
        return;
    KvWind* saot = FindByTag("SAOT");
    // A page shown again must not make the wizard hear each event twice;
    // after a language change the element is a new one, whatever its address.
    if (saot && (saot != listeningTo_ || listeningGeneration_ != PageGeneration())) {
        saot->AddListener(this);
        listeningTo_ = saot;
        listeningGeneration_ = PageGeneration();
    }
}

long MossgateRegWind::OnEvent(KvWind* source, int code, long argument)
{
    if (code != kEventStateChanged && code != kEventGroupSelection)
        return RegWind::OnEvent(source, code, argument);
    KvRegPage* page = CurrentPageObject();
    if (page && page->HasTag("-SAF")) {
        auto* saot = dynamic_cast<KvControl*>(FindByTag("SAOT"));
        KvWind* safi = FindByTag("SAFI");
        if (saot && safi)
            safi->Show(saot->GetState() != 0);
    }
    // These two are this wizard's own: the commands never see them.
    return 0;
}

std::unique_ptr<RegWind> CreateMossgateRegWind(KvInStream& in, ScriptInterpreter& interpreter,
                                               WizardServices& services)
{
    return std::make_unique<MossgateRegWind>(in, &interpreter, services);
}
