/*
 * Enters the mailbox's component classes in the global component registry when RegisterMailClasses
 * is called, each under a string equal to its class name.
 */
#include "social/mail/MailClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/mail/GuildMailCtr.h"
#include "social/mail/MailManagerScript.h"
#include "social/mail/MailRewardPopUpScript.h"

void RegisterMailClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<MailManagerScript>("MailManagerScript");
    r.Register<MailItemScript>("MailItemScript");
    r.Register<MailRewardPopUpScript>("MailRewardPopUpScript");
    r.Register<GuildMailCtr>("GuildMailCtr");
}
