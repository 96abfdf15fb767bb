/*
 * Validates the R01 profile record in two passes, reading its fields through e.campoR01. The first
 * pass checks each field's own format. Every failure writes an error row and sets e.parar, and the
 * second pass runs only when no field failed. The second pass checks how fields combine:
 * rectification and receipt, situation and event, the period dates, exclusion, and the state and
 * municipal agreements. It also sets e.parar on each failure. Dates arrive as ddmm and take their
 * year from the declaration's situation.
 */
#include "import/critica_r01.hpp"

#include "decfile/layout_r01.hpp"

#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

#include <string>

namespace velt {

namespace {

bool zeroOuUm(const std::string& t) { return t == "0" || t == "1"; }
bool classe1(std::string_view t) { return TipoConteudo(t) == 1; }
// Only texts of up to eight characters are converted, so the number fits an int. Any refused text
// gives -1, which every range check below rejects.
int valor(const std::string& t) { return classe1(t) && t.size() < 9 ? std::stoi(t) : -1; }
// ddmmyyyy as yyyymmdd for comparisons.
std::string ordenavel(const std::string& d) { return d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2); }

}  // namespace

void Critica_R01(EstadoImportacao& e) {
    auto f = [&](int n) { return e.campoR01(n); };
    // Numbers from 13 on in the first pass are one below the record place of the field.
    auto erro = [&](int numero, const char* codigo, int descricao = -1) {
        ErroRegistro(e, numero, codigo, descricao);
        e.parar = true;
    };
    // For example, erroPrimeira(13), which reports record field 14, writes number 13 with
    // description 14.
    auto erroPrimeira = [&](int numero) { erro(numero, msg::CampoInvalido, numero >= 13 ? numero + 1 : -1); };

    if (std::string(Apara(f(2))) != "00000") erroPrimeira(2);
    if (!classe1(f(3)) || !CNPJValido(Apara(f(3)))) erroPrimeira(3);
    if (!zeroOuUm(f(5))) erroPrimeira(5);
    // A rectifying declaration needs a numeric, non-zero receipt in field 6.
    if (f(5) == "1" && (!classe1(f(6)) || f(6) == "000000000000")) erroPrimeira(6);
    if (!zeroOuUm(f(4))) erroPrimeira(4);
    if (const int v = valor(f(7)); v < 0 || v > 6) erroPrimeira(7);
    if (f(4) == "1" && !classe1(f(8))) erroPrimeira(8);
    if (f(11) != "6") erroPrimeira(11);
    // Field 11 must be "6", so in any case where field 11 passes, field 12 accepts only "1" or
    // "2".
    if (!(f(12) == "0" || f(12) == "1" || f(12) == "2") || (f(12) == "0" && f(11) == "6")) erroPrimeira(12);
    if (!zeroOuUm(f(14))) erroPrimeira(13);
    if (f(14) == "1" && !classe1(f(15))) erroPrimeira(14);
    // The flags in fields 16 to 22 are reported one number lower, n - 1.
    for (int n = 16; n <= 22; ++n)
        if (!zeroOuUm(f(n))) erroPrimeira(n - 1);
    if (const int v = valor(f(23)); v < 0 || v > 12) erroPrimeira(22);
    for (int n = 24; n <= 26; ++n)
        if (!zeroOuUm(f(n))) erroPrimeira(n - 1);
    if (const int v = valor(f(27)); v < 0 || v > 12) erroPrimeira(26);
    if (!zeroOuUm(f(28))) erroPrimeira(27);
    // The combination checks read fields whose format may be broken, so they run only when every
    // single-field check has passed.
    if (e.parar) return;

    const std::string situacao = f(4), retificadora = f(5), evento = f(7), dataEvento = f(8);
    const std::string inicio = f(9), fim = f(10), exclusao = f(14), dataExclusao = f(15);
    // The period dates use the exercise year for a declaration in special situation and the
    // calendar year for a normal one. The event date always uses the exercise year.
    const std::string& anoSituacao = situacao == "1" ? e.p.AnoExercicio : e.p.AnoCalendario;
    auto dataValida = [](const std::string& ddmm, const std::string& ano) {
        return classe1(ddmm) && DataValida(ddmm + ano);
    };

    // 1. receipt of the rectified declaration
    if (retificadora == "0" && std::string(Apara(f(6))) != "000000000000") erro(6, msg::OriginalComRecibo);
    if (retificadora == "1" && !ValidaReciboRetificadora(f(6))) erro(6, msg::ReciboRetificadaInvalidoImportado);
    // 2. situation and event
    if (situacao == "0" && evento != "0") erro(7, msg::EventoSemSituacaoEspecial);
    if (situacao == "1" && evento == "0") erro(7, msg::InformeEvento);
    // 3. event date
    const bool eventoValido = situacao == "1" && dataEvento != "0000" && dataValida(dataEvento, e.p.AnoExercicio);
    if (situacao == "0" && dataEvento != "0000") erro(8, msg::EventoSemSituacaoEspecial);
    else if (situacao == "1" && !eventoValido) erro(8, msg::DataEventoAusenteOuInvalida);
    // 4. period
    const bool inicioValido = dataValida(inicio, anoSituacao), fimValido = dataValida(fim, anoSituacao);
    if (!inicioValido) erro(9, msg::DataInicioInvalida);
    if (!fimValido) erro(10, msg::DataTerminoInvalida);
    else if (inicioValido && ordenavel(fim + anoSituacao) < ordenavel(inicio + anoSituacao))
        erro(10, msg::DataTerminoInvalida);
    // 5. special event
    if (situacao == "1") {
        // Without exclusion, the period must end on the event day itself, compared as ddmm text.
        if (exclusao != "1" && fim != dataEvento) erro(10, msg::TerminoDifereDoEvento);
        // With exclusion, the event date may not come before the end of the period.
        if (exclusao == "1" && eventoValido && fimValido &&
            ordenavel(dataEvento + e.p.AnoExercicio) < ordenavel(fim + anoSituacao))
            erro(10, msg::EventoAnteriorAoTerminoComExclusao);
    }
    // 6. a normal declaration ends on 30 June only when excluded from Simples
    if (situacao == "0" && fim != "3006" && exclusao != "1") erro(10, msg::TerminoNaoEmJunho);
    // 7. exclusion
    if (exclusao != "1" && dataExclusao != "0000") erro(13, msg::EfeitosExclusaoSemExclusao, 14);
    if (exclusao == "1" && !ValidaDataExclusao(dataExclusao, e.p.AnoExercicio))
        erro(14, msg::EfeitosExclusaoInvalidos, 15);
    // 8. state agreement
    const std::string convE = f(22), mesE = f(23), limE = f(24);
    // The state agreement needs field 21 set to "1". A month of "00" means no starting month was
    // given.
    if (convE == "1" && f(21) != "1") erro(22, msg::ConvenioUfSemIcms);
    if (mesE != "00" && convE != "1") erro(23, msg::DadosConvenioUfSemConvenio);
    if (convE == "1" && mesE == "00") erro(23, msg::CampoInvalido);
    if (limE == "1" && convE != "1") erro(24, msg::DadosConvenioUfSemConvenio);
    // 9. municipal agreement
    const std::string convM = f(26), mesM = f(27), limM = f(28);
    // The municipal agreement needs field 25 set to "1", with the same month rules as the state
    // agreement.
    if (convM == "1" && f(25) != "1") erro(26, msg::ConvenioMunicipioSemIss);
    if (mesM != "00" && convM != "1") erro(27, msg::DadosConvenioMunicipioSemConvenio);
    if (convM == "1" && mesM == "00") erro(27, msg::CampoInvalido);
    if (limM == "1" && convM != "1") erro(28, msg::DadosConvenioMunicipioSemConvenio);
}

}  // namespace velt
