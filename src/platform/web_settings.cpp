#include "platform/web_settings.h"

#include <QHostAddress>
#include <QUrl>
#include <cstdlib>

#include "platform/stderr_line.h"
#include "platform/web_settings_build.h"

namespace lv {

bool SetUpdateServer(WebSettings& settings, const std::string& server) {
  if (server.empty()) {
    settings.updateHost.clear();
    return true;
  }
  // Only a host and a port: anything a web address could carry besides is refused.
  const QUrl url(QStringLiteral("http://") + QString::fromStdString(server), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() ||
      url.hasQuery() || url.hasFragment() || server.find('/') != std::string::npos) {
    return false;
  }
  const int port = url.port(kUpdatePort);
  if (port <= 0 || port > 65535) return false;
  settings.updateHost = url.host().toStdString();
  settings.updatePort = static_cast<std::uint16_t>(port);
  return true;
}

std::string DefaultDownloadUrl(const WebSettings& settings) {
  const bool ipv6 =
      QHostAddress(QString::fromStdString(settings.updateHost)).protocol() == QAbstractSocket::IPv6Protocol;
  std::string server = ipv6 ? "[" + settings.updateHost + "]" : settings.updateHost;
  if (settings.updatePort != kUpdatePort) server += ":" + std::to_string(settings.updatePort);
  return "http://" + server + std::string(kDownloadPath);
}

WebSettings BuiltInWebSettings() {
  WebSettings settings;
  settings.homePageUrl = build::kHomePageUrl;
  std::string server = build::kUpdateHost;
  const char* variable = kUpdateHostVariable;
  if (const char* fromEnvironment = std::getenv(variable)) server = fromEnvironment;
  if (!SetUpdateServer(settings, server)) {
    SayOnStderr("the update server \"" + server + "\" is no host[:port]; no update check");
    settings.updateHost.clear();
  }
  settings.downloadUrl =
      std::string(build::kDownloadUrl).empty() ? DefaultDownloadUrl(settings) : build::kDownloadUrl;
  return settings;
}

}  // namespace lv
