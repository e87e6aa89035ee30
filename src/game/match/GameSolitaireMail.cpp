/*
 * Sends feedback mail through the WebClient with settings read from the start-scene configuration.
 * SendEmail loads the settings on demand, refuses with a log line when something it needs is
 * absent, and otherwise hands the message over; the outcome, too, reaches only the log.
 */
#include "base/Log.h"
#include "base/Text.h"
#include "engine/net/WebClient.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {
namespace {
// The standard port for handing mail to a server for submission.
constexpr int kSubmissionPort = 587;
}

void GameSolitaireService::LoadMailSettings() {
    // A filled host table means the settings are loaded. If no pair could be read, the table stays
    // empty and the next mail reads the configuration again.
    if (!Mail.SMTP.empty() || !GameEntryBase::QXConfig) return;
    const auto& config = *GameEntryBase::QXConfig;
    Mail.mSenderEmail = config.CustomStr("FeedbackMailSender");
    Mail.mSenderPassword = config.CustomStr("FeedbackMailPassword");
    Mail.mRecipientEmail = config.CustomStr("FeedbackMailRecipient");
    Mail.mSmtp = config.CustomStr("FeedbackMailDomain");
    for (const auto& pair : Utf8::Split(config.CustomStr("FeedbackMailHosts"), '&', false)) {
        const auto parts = Utf8::Split(pair, '|');
        // An entry without exactly one "|" is skipped: "a|b&c" yields the host b for domain a and
        // drops c.
        if (parts.size() == 2) Mail.SMTP[parts[0]] = parts[1];
    }
}

void GameSolitaireService::SendEmail(const std::string& subject, const std::string& body) {
    LoadMailSettings();
    auto fail = [](const std::string& why) { Log::Debug(">>> 邮件发送失败 " + why); };
    if (!MailClient) return fail("no mail client");
    // The sender's domain selects the server, so a domain missing from the host table stops the
    // mail here.
    const auto host = Mail.SMTP.find(Mail.mSmtp);
    if (host == Mail.SMTP.end() || host->second.empty()) return fail("no SMTP host for the sender's domain");
    if (Mail.mSenderEmail.empty() || Mail.mRecipientEmail.empty()) return fail("no sender or recipient configured");
    // The subject is a header: a line break in it would write headers of its own.
    if (subject.find_first_of("\r\n") != std::string::npos) return fail("the subject holds a line break");
    MailSettings settings;
    settings.host = host->second;
    settings.port = kSubmissionPort;
    settings.user = Mail.mSenderEmail;
    settings.password = Mail.mSenderPassword;
    settings.from = Mail.mSenderEmail;
    MailMessage message;
    message.to = {Mail.mRecipientEmail};
    message.subject = subject;
    message.body = body;
    // The callback captures nothing, so it does not depend on the controller still existing when
    // the answer arrives.
    MailClient->SendMail(settings, message, [](const WebResponse& response) {
        if (response.ok)
            Log::Debug(">>> 邮件发送成功");
        else
            Log::Debug(">>> 邮件发送失败 " + response.error);
    });
}

}  // namespace sol::game
