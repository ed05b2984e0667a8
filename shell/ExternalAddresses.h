#pragma once

#include <QString>

// The outside addresses the program uses, all HTTPS, kept here together.
namespace ExternalAddresses {

// Answers with a short page holding the caller's internet address; config.ini's
// IP_ECHO_URL replaces it, or switches the look-up off.
inline const QString echoPage = QStringLiteral("https://api.ipify.org");
// The new program for the "Atualizar" button; the department's update server.
inline const QString update = QStringLiteral("https://atualizacao.sme.example/educacao/estacao/QUADRIVIO.exe");
// The video lessons behind "Video Aula".
inline const QString videoLessons = QStringLiteral("https://videos.sme.example/quadrivio/aulas");
// The enrolment form of "Ficha de Matricula".
inline const QString enrolmentForm = QStringLiteral("https://documentos.sme.example/quadrivio/ficha-de-matricula.pdf");

} // namespace ExternalAddresses
