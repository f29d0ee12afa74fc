#include "accountsetup.h"

#include "accountslog.h"

AccountSetup::AccountSetup(QObject *parent)
    : QObject(parent)
{
    connect(&m_discovery, &CaldavDiscovery::finished, this, &AccountSetup::onDiscovered);
    connect(&m_secrets, &SecretStore::stored, this, &AccountSetup::onStored);
}

QString AccountSetup::describe(CaldavDiscovery::Failure failure, const QString &address)
{
    switch (failure) {
    case CaldavDiscovery::Failure::None:
        break;
    case CaldavDiscovery::Failure::BadAddress:
        return tr("“%1” is not a server address.").arg(address);
    case CaldavDiscovery::Failure::PlainText:
        return tr("%1 is not encrypted: the password would cross the network readable. Use https://.")
            .arg(address);
    case CaldavDiscovery::Failure::Unreachable:
        return tr("The server %1 cannot be reached. Check the address and the network.").arg(address);
    case CaldavDiscovery::Failure::NotCaldav:
        return tr("%1 answers, but it is not a CalDAV server. Try the CalDAV address your provider gives.")
            .arg(address);
    case CaldavDiscovery::Failure::WrongCredentials:
        return tr("Wrong user name or password. iCloud, Fastmail and others need an app password here.");
    case CaldavDiscovery::Failure::Tls:
        return tr(
            "The server's TLS certificate is not to be trusted (expired, self-signed or for another name).");
    case CaldavDiscovery::Failure::Cancelled:
        return tr("Adding the account was cancelled.");
    }
    return QString();
}

void AccountSetup::start(const QString &address, const QString &user, const QString &password)
{
    cancel();
    m_cancelled = false;
    m_account = Account();
    m_account.id = AccountStore::newId();
    // An address typed as https://user:password@host keeps its password out of the files and the log.
    const QUrl typed(address.trimmed());
    m_account.address =
        typed.isValid() && !typed.userInfo().isEmpty() && address.contains(QLatin1String("://"))
            ? typed.adjusted(QUrl::RemoveUserInfo).toString()
            : address.trimmed();
    m_account.user = user;
    m_password = password;
    m_step = Step::Discovering;
    Q_EMIT progress(tr("Connecting to %1…").arg(m_account.address));
    m_discovery.start(m_account.address, user, password);
}

void AccountSetup::cancel()
{
    switch (m_step) {
    case Step::Idle:
        return;
    case Step::Discovering:
        m_discovery.cancel();
        finishFailed(describe(CaldavDiscovery::Failure::Cancelled, m_account.address));
        return;
    case Step::Storing:
        // The keyring may still be writing: the entry is taken out again when it answers.
        m_cancelled = true;
        return;
    }
}

void AccountSetup::onDiscovered(CaldavDiscovery::Failure failure)
{
    if (m_step != Step::Discovering)
        return;
    if (failure != CaldavDiscovery::Failure::None) {
        qCInfo(lcAccounts).noquote() << "cannot add" << m_account.address << ":" << m_discovery.detail();
        finishFailed(describe(failure, m_account.address));
        return;
    }
    m_account.principal = m_discovery.principal();
    m_account.calendars = m_discovery.calendars();
    for (const DavCalendar &calendar : std::as_const(m_account.calendars))
        m_account.enabled << calendar.collection;
    m_step = Step::Storing;
    Q_EMIT progress(tr("Found %n calendar(s); keeping the password in the keyring…", nullptr,
                       int(m_account.calendars.size())));
    m_secrets.store(m_account.id, tr("Calendar account %1 at %2").arg(m_account.user, m_account.address),
                    m_password);
    m_password.clear();
}

void AccountSetup::onStored(SecretStore::Result result, const QString &detail)
{
    if (m_step != Step::Storing)
        return;
    if (m_cancelled || result != SecretStore::Result::Ok) {
        if (result == SecretStore::Result::Ok)
            m_secrets.remove(m_account.id);
        else
            qCWarning(lcAccounts).noquote() << "the keyring refused the password:" << detail;
        finishFailed(
            m_cancelled ? describe(CaldavDiscovery::Failure::Cancelled, m_account.address)
            : result == SecretStore::Result::NoService
                ? tr("No keyring (Secret Service) runs on this desktop, and the password is never kept "
                     "in a file: the account is not added. Start GNOME Keyring, KWallet or KeePassXC's "
                     "Secret Service, then try again.")
            : result == SecretStore::Result::NoProgram
                ? tr("The password goes to the keyring through secret-tool, which is not installed: the "
                     "account is not added. Install the libsecret-tools package, then try again.")
                : tr("The keyring did not take the password: %1").arg(detail));
        return;
    }
    QString error;
    if (!AccountStore::add(m_account, &error)) {
        m_secrets.remove(m_account.id);
        finishFailed(tr("Cannot save the account: %1").arg(error));
        return;
    }
    m_step = Step::Idle;
    Q_EMIT progress(tr("Found %n calendar(s); first sync…", nullptr, int(m_account.calendars.size())));
    Q_EMIT added(m_account);
}

void AccountSetup::finishFailed(const QString &text)
{
    m_step = Step::Idle;
    m_password.clear();
    Q_EMIT failed(text);
}
