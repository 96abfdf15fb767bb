#pragma once
// The user's choices kept between runs (the revenue chart, its share of the
// form window, the last backup folder), in VELT2008.ini beside the database:
// each program folder keeps its own.
#include <QVariant>

namespace velt {
struct Programa;
}

namespace velt::ui {

inline constexpr const char* kPrefGraficoReceitas = "fichas/graficoReceitas";
inline constexpr const char* kPrefDivisaoGrafico = "fichas/divisaoGrafico";
inline constexpr const char* kPrefPastaCopia = "copia/ultimaPasta";

QVariant Preferencia(const Programa& p, const char* chave, const QVariant& padrao = {});
void GuardaPreferencia(const Programa& p, const char* chave, const QVariant& valor);

}  // namespace velt::ui
