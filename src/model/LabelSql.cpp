#include "model/LabelSql.h"

#include "platform/CredentialStore.h"
#include "platform/XmlNode.h"

TLabelSql::TLabelSql() : Password(DefaultPassword()) {}

QString& TLabelSql::DefaultPassword() {
    static QString password;
    return password;
}

QString TLabelSql::CredentialKey() const {
    return QString::number(DriverID) + u'|' + Server + u'|' + Database + u'|' + UserName;
}

void TLabelSql::Save2Node(TXmlNode* node) const {
    node->WriteInteger(u"DriverID", DriverID);
    node->WriteString(u"Server", Server);
    node->WriteString(u"Database", Database);
    node->WriteString(u"UserName", UserName);
    node->WriteString(u"Password", QString());
    StoreChangedPassword();
    node->WriteInteger(u"BeginPos", BeginPos);
    node->WriteInteger(u"RecStep", RecStep);
    node->WriteInteger(u"EnableWrite", EnableWrite);
    node->WriteStrings(u"SqlRead", SqlRead);
    node->WriteStrings(u"SqlWrite", SqlWrite);
}

void TLabelSql::StoreChangedPassword() const {
    const QString key = CredentialKey();
    if (key == FStoredKey && Password == FStoredPassword)
        return;
    // An empty password removes only an entry this source had read or put
    // there itself; another label of the same connection keeps its password.
    const bool cleared = Password.isEmpty() && key == FStoredKey && !FStoredPassword.isEmpty();
    if (!Password.isEmpty() || cleared)
        TCredentialStore::Store(key, Password);
    FStoredKey = key;
    FStoredPassword = Password;
}

void TLabelSql::Load4Node(const TXmlNode* node) {
    DriverID = node->ReadInteger(u"DriverID", 0);
    Server = node->ReadString(u"Server", QStringLiteral("127.0.0.1"));
    Database = node->ReadString(u"Database", QStringLiteral("NorthWind"));
    UserName = node->ReadString(u"UserName", QStringLiteral("sa"));
    // A password in the file comes from a label written elsewhere; an empty
    // element is ours, with the password kept in the credential store.
    if (!node->FindNode(u"Password"))
        Password = DefaultPassword();
    else if (QString plain = node->ReadString(u"Password"); !plain.isEmpty())
        Password = plain;
    else
        Password = TCredentialStore::Lookup(CredentialKey());
    // A password read from the store is what the store has; one from the
    // file or the start-up default is not there yet.
    const bool fromStore = node->FindNode(u"Password") && node->ReadString(u"Password").isEmpty();
    FStoredKey = fromStore ? CredentialKey() : QString();
    FStoredPassword = fromStore ? Password : QString();
    BeginPos = node->ReadInteger(u"BeginPos", 0);
    RecStep = node->ReadInteger(u"RecStep", 1, 0);
    EnableWrite = node->ReadInteger(u"EnableWrite", 0);
    SqlRead = node->ReadStrings(u"SqlRead");
    SqlWrite = node->ReadStrings(u"SqlWrite");
}
