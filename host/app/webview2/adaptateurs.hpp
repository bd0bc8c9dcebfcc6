#pragma once
// What the window does with each WebView2 event, between the event's arguments and
// the rules (origine, decisions, ressources_web, messages_pont): the window's COM
// plumbing only subscribes these. Tested against doubles of the arguments.
#include <windows.h>

#include <functional>
#include <string_view>

#include "WebView2.h"
#include "plateforme/lanceur.hpp"
#include "pont/table_commandes.hpp"
#include "webview2/decisions.hpp"
#include "webview2/messages_pont.hpp"
#include "webview2/ressources_web.hpp"

namespace zivaro::webview2 {

using ServiceWeb = std::function<ReponseWeb(std::string_view adresse)>;
using Decideur = Decision (*)(std::string_view adresse);

// WebResourceRequested: the request's address answered by `service`, the response
// made by the environment.
HRESULT repondreRessource(ICoreWebView2Environment* environnement, ICoreWebView2WebResourceRequestedEventArgs* args,
                          const ServiceWeb& service);

// WebMessageReceived of the view (top document only): what to do with it.
ActionMessage lireMessage(const TableCommandes& table, ICoreWebView2WebMessageReceivedEventArgs* args);

// NavigationStarting and FrameNavigationStarting: cancelled unless `decider` allows
// it; an allowed outside address goes to `lanceur` (its failure leaves the view as is).
HRESULT appliquerNavigation(ICoreWebView2NavigationStartingEventArgs* args, Decideur decider,
                            plateforme::Lanceur& lanceur);

// NewWindowRequested: always handled (no window of WebView2's own); an allowed outside
// address goes to `lanceur`.
HRESULT appliquerNouvelleFenetre(ICoreWebView2NewWindowRequestedEventArgs* args, plateforme::Lanceur& lanceur);

}  // namespace zivaro::webview2
