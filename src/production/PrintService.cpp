#include "production/PrintService.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/KelvoraError.h"

struct TPrintService::TImpl {
    bool listening = false;
    quint16 port = 0;
};

TPrintService::TPrintService(QObject* parent) : QObject(parent), F(std::make_unique<TImpl>()) {}

TPrintService::~TPrintService() {
    Stop();
}

void TPrintService::Start(const TOptions&) {
    throw EKelvoraError(QStringLiteral("The print service is not built yet"));
}

void TPrintService::Stop() {}

bool TPrintService::IsListening() const {
    return F->listening;
}

quint16 TPrintService::Port() const {
    return F->port;
}

TPrintService::TOptions TPrintService::OptionsFromSettings() {
    TOptions options;
    if (const TGSET* set = TKelvoraApp::GSet()) {
        options.Port = quint16(set->SvrPort);
        options.Listen = QHostAddress(set->SvrListen);
        options.AllowedPeers = set->SvrAllowedPeers;
        options.MaxConnections = set->SvrMaxConnections;
        options.SettingsFile = set->sFileName;
    }
    return options;
}
