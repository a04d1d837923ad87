#include "cli/ObjectJson.h"

#include <algorithm>
#include <string>

#include "cli/CliText.h"
#include "cli/ObjectPath.h"
#include "pop3/MailboxUrl.h"
#include "pop3/Pop3Check.h"
#include "watchlist/ItemNode.h"

namespace {

const char* StateName(int32_t state) {
    switch (state) {
        case kCheckFailed:
            return "failed";
        case kCheckIdle:
            return "idle";
        case kCheckDownloading:
            return "downloading";
        case kCheckComparing:
            return "comparing";
        case kCheckRequested:
            return "requested";
        default:
            return "unknown";
    }
}

void AddProperties(Json& j, const ItemNode& o, bool mask) {
    const ItemProperties& p = o.properties;
    j["name"] = Shown(p.name);
    j["address"] = Shown(mask ? MaskedAddress(p.address) : p.address);
    j["title"] = Shown(o.title);
    j["timedelta"] = p.timedelta;
    j["lastCheck"] = p.lastCheck;
    j["modify"] = p.modify;
    j["keywords"] = Shown(p.keywords);
    j["deltype"] = p.deltype;
    j["delparam"] = p.delparam;
    j["minchanged"] = p.minchanged;
    j["skipchanges"] = p.skipchanges;
    j["skipnumchars"] = p.skipnumchars;
    j["skipkeywords"] = Shown(p.skipkeywords);
    j["eventType"] = p.event.type;
    j["eventParam"] = Shown(p.event.param);
    j["color"] = p.color;
    j["flags"] = p.flags;
}

}  // namespace

const char* KindName(const ItemNode& o) {
    return o.IsFolder() ? "folder" : o.IsMailbox() ? "mailbox" : "page";
}

AStr MaskedAddress(const AStr& address) {
    MailboxAddress m;
    if (!CrackMailboxUrl(address.c_str(), &m)) {
        // A page address with a password: scheme://user:password@host/...
        const std::string text = address.c_str();
        const size_t scheme = text.find("://");
        if (scheme == std::string::npos) return address;
        const size_t start = scheme + 3;
        const size_t end = std::min(text.find_first_of("/?#", start), text.size());
        const size_t at = text.rfind('@', end - 1);
        if (at == std::string::npos || at < start || end == start) return address;
        const size_t colon = text.find(':', start);
        if (colon == std::string::npos || colon > at) return address;
        return AStr((text.substr(0, colon + 1) + "***" + text.substr(at)).c_str());
    }
    AStr masked = "mailto:";
    masked += m.user;
    masked += ":***@";
    masked += m.host;
    if (m.port) masked += AStr::Format(":%u", static_cast<unsigned>(m.port));
    if (m.tls) masked += "/tls";
    return masked;
}

const char* MailSecurityName(uint8_t security) {
    switch (security) {
        case kMailPlain:
            return "plain";
        case kMailStls:
            return "STLS";
        case kMailTls:
            return "TLS";
        default:
            return nullptr;
    }
}

std::string MailSecurityPlan(const ItemNode& mailbox, int32_t stlsMode) {
    MailboxAddress m;
    CrackMailboxUrl(mailbox.properties.address.c_str(), &m);
    if (m.tls || m.port == kPop3TlsPort) return "TLS";
    switch (stlsMode) {
        case kStlsNever:
            return "plain (Options.MailSTLS=never)";
        case kStlsRequired:
            return "STLS, required";
        default:
            return "STLS when the server offers it, else plain";
    }
}

Json FramesToJson(const _HtmlFrameNode* frame) {
    if (!frame) return nullptr;
    Json j;
    j["name"] = Shown(frame->name);
    j["source"] = Shown(frame->source);
    j["base"] = Shown(frame->base);
    j["copyNumber"] = frame->copyNumber;
    j["copyCharset"] = frame->copyCharset;
    Json children = Json::array();
    for (const _HtmlFrameNode* c = frame->FirstFrame(); c; c = c->NextFrame())
        children.push_back(FramesToJson(c));
    j["children"] = children;
    return j;
}

Json ObjectToJson(const ItemNode& o, const ObjectJsonOptions& options) {
    Json j;
    j["kind"] = KindName(o);
    if (options.runState) {
        j["path"] = ObjectPath(o);
        j["displayName"] =
            Shown(options.maskPassword ? MaskedAddress(o.DisplayName()) : o.DisplayName());
    }
    AddProperties(j, o, options.maskPassword);
    j["copyNumber"] = o.copyNumber;
    j["copyCharset"] = o.copyCharset;
    j["expanded"] = o.expanded;
    j["marks"] = o.marks;
    j["derivedMarks"] = o.derivedMarks;
    j["frames"] = FramesToJson(o.frames.get());
    if (options.runState) {
        j["state"] = o.IsSwitchedOff() ? "off" : StateName(o.state);
        j["lastError"] =
            o.lastError ? Json(ShownError(o.lastError, o.detail, o.serverReply)) : Json(nullptr);
        j["detail"] = o.detail;
        j["failedSince"] =
            o.state == kCheckFailed && o.failedSince ? Json(o.failedSince) : Json(nullptr);
        j["checks"] = o.checks.Count();
        if (o.IsMailbox()) {
            const char* security = MailSecurityName(o.mailSecurity);
            j["security"] = security ? Json(security) : Json(nullptr);
        }
    }
    if (options.children) {
        Json children = Json::array();
        for (const ItemNode* c = o.FirstItem(); c; c = c->NextItem())
            children.push_back(ObjectToJson(*c, options));
        j["children"] = children;
    }
    return j;
}

Json CheckToJson(const CheckNode& check, const std::string& owner) {
    Json j;
    j["time"] = check.time;
    j["result"] = check.result;
    j["expanded"] = check.expanded;
    j["owner"] = owner;
    Json changes = Json::array();
    for (const ChangeNode* c = check.changes.First(); c; c = c->NextChange())
        changes.push_back({{"text", Shown(c->text)}, {"link", Shown(c->link)}});
    j["changes"] = changes;
    return j;
}

std::string ChangeLine(const Json& change) {
    std::string text = change.value("text", ""), link = change.value("link", "");
    if (text.empty()) return "url=\"" + link + "\"";
    return link.empty() ? text : text + "  <" + link + ">";
}

std::string JsonText(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
