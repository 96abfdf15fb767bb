/*
 * Runs the checks that span several fields of one imported row, picking them by the first two
 * characters of the form name. Each failure goes to GravaErroImportacao with the label "R" plus
 * those two characters and e.ContaRegistro. It also makes the function return false and clears
 * e.registroValido, and checking continues after a failure. Several rules compare the row with the
 * profile in e.perfil, and one looks up municipalities in the tables. The judicial process checks
 * may write the normalised process number back into the row.
 */
#include "import/criticas_cruzadas.hpp"

#include "base/formato_br.hpp"
#include "forms/criticas_listas.hpp"
#include "import/critica_dominio.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

namespace velt {

namespace {

// A null value counts as zero, and so does a real value of 0.
bool zero(const Valor& v) { return ehNulo(v) || realDe(v) == 0.0; }

void mensais(EstadoImportacao& e, const std::string& ficha, const LinhaTabela& l, const auto& erro) {
    const PerfilDeclaracao& pf = e.perfil;
    const int m = static_cast<int>(inteiroDe(l.campo("In_Mes")));
    const bool convE = pf.In_ConvenioEstado == "1", convM = pf.In_ConvenioMunicipio == "1";
    const int mesE = NumeroMes(pf.Da_MesInicioConvenioEstado.str()), mesM = NumeroMes(pf.Da_MesInicioConvenioMunicipio.str());
    // This is the start month of the earliest agreement in force. With both agreements, the state
    // one from 05 and the municipal one from 03, it is 3. With only the state agreement it is
    // mesE, and with only the municipal one it is mesM.
    const int mesConvenios = convE && (!convM || mesE <= mesM) ? mesE : mesM;
    const bool icms = pf.In_ICMS == "1", iss = pf.In_ISS == "1";

    if (l.texto("In_IPI") == "1" && pf.In_IPI == "0") erro(7, msg::ImpostoForaDoPerfil);
    // ICMS in a month needs ICMS in the profile. When the profile also has ISS, either agreement
    // counts from the earliest start; otherwise only the state agreement counts, from mesE. For
    // example, with ICMS and ISS in the profile, a municipal agreement from 04 and a row month of
    // 03, the row is refused.
    if (l.texto("In_ICMS") == "1") {
        if (!icms) erro(8, msg::ImpostoForaDoPerfil);
        else if (iss && (!convE && !convM)) erro(8, msg::IcmsForaDoConvenio);
        else if (iss && m < mesConvenios) erro(8, msg::IcmsForaDoConvenio);
        else if (!iss && !convE) erro(8, msg::IcmsForaDoConvenio);
        else if (!iss && m < mesE) erro(8, msg::IcmsForaDoConvenio);
    }
    if (l.texto("In_ISS") == "1") {
        // ISS follows the mirror rule. When the profile also has ICMS, either agreement counts
        // from the earliest start; otherwise only the municipal agreement counts, from mesM.
        if (icms) {
            if (!iss) erro(9, msg::ImpostoForaDoPerfil);
            else if (!convE && !convM) erro(9, msg::IssForaDoConvenio);
            else if (m < mesConvenios) erro(9, msg::IssForaDoConvenio);
        } else {
            if (!iss) erro(9, msg::ImpostoForaDoPerfil);
            else if (!convM) erro(9, msg::IssForaDoConvenio);
            else if (m < mesM) erro(9, msg::IssForaDoConvenio);
        }
    }
    if (pf.In_Enquadramento == "2") {
        if (ficha == kFichaSimples) {
            if (!zero(l.campo("linha_08"))) erro(17, msg::CampoDeveSerZero);
        } else {
            const std::pair<const char*, int> linhas[] = {
                {"Linha_06", 15}, {"Linha_07", 16}, {"Linha_09", 18}, {"Linha_10", 19}};
            for (const auto& [coluna, campo] : linhas)
                if (!zero(l.campo(coluna))) erro(campo, msg::CampoDeveSerZero);
        }
    }
}

// A judicial process number: digits only, 15 to 17 of them, with valid check
// digits; stored in its normalised form.
bool processoJudicial(LinhaTabela& l, const std::string& numero) {
    const auto r = CriticaNumeroProcesso(numero, "1");
    if (TipoConteudo(numero) != 1 || numero.size() < 15 || numero.size() > 17 || r.codigo != 0) return false;
    // The number is written back only when it is valid and its normalised form differs from the
    // stored one.
    if (r.numero != numero) l.define("Nu_Processo", r.numero);
    return true;
}

void compensacao(EstadoImportacao& e, LinhaTabela& l, const auto& erro) {
    const std::string tipo = l.texto("In_Tipo_Processo");
    const std::string numero = l.texto("Nu_Processo");
    // Blanks are removed before the emptiness test, so a number made only of blanks counts as
    // absent and no further check runs.
    if ((tipo == "1" || tipo == "2") && RetiraCaracter(numero, " ").empty()) {
        erro(9, msg::ProcessoOuDCompAusente);
        return;
    }
    if (tipo == "1") {
        if (!processoJudicial(l, numero)) erro(9, msg::NumeroProcessoInvalido);
    } else if (tipo == "2") {
        const auto r = CriticaNumeroProcesso(numero, "2", e.perfil.Nu_CNPJ.str());
        if (TipoConteudo(numero) != 1 || r.codigo != 0) {
            erro(9, msg::NumeroDCompInvalido);
        } else if (numero.size() >= 16) {
            const PerfilDeclaracao& pf = e.perfil;
            const std::string& ano = pf.In_SituacaoDeclaracao == "1" ? e.p.AnoExercicio : e.p.AnoCalendario;
            if (DebitoPosteriorDComp(ano, NumeroMes(l.texto("IN_MES")), numero))
                erro(9, msg::DebitoPosteriorADCompImportado);
        }
    }
}

void suspensao(LinhaTabela& l, const auto& erro) {
    const std::string motivo = l.texto("In_Motivo_Suspensao");
    const std::string numero = l.texto("Nu_Processo");
    const Valor& deposito = l.campo("In_Tipo_Suspensao");
    // Motives 2 and 5 need a deposit option other than zero.
    if (ContidoEm(motivo, "2 5") && (ehNulo(deposito) || inteiroDe(deposito) == 0))
        erro(9, msg::DepositoIntegralSemOpcao);
    if (motivo == "5") {
        if (!processoJudicial(l, numero)) erro(10, msg::NumeroProcessoInvalido);
    } else {
        // For any other motive, the number must be of content class 1, 2 or 3 and must contain no
        // blank.
        const int c = TipoConteudo(numero);
        if (!(c == 1 || c == 2 || c == 3) || numero.find(' ') != std::string::npos)
            erro(10, msg::NumeroProcessoInvalido);
    }
    const std::pair<const char*, int> campos[] = {{"Nu_Vara", 11}, {"No_Municipio", 12}, {"Co_UF", 13}};
    // Motive "5" requires the court, municipality and UF to be empty, and any other motive
    // requires all three to be filled. The three are reported as fields 11 to 13.
    for (const auto& [coluna, campo] : campos) {
        const bool vazio = l.texto(coluna).empty();
        if (motivo == "5" && !vazio) erro(campo, msg::DepositoAdministrativoComVara);
        if (motivo != "5" && vazio) erro(campo, msg::MedidaJudicialSemVara);
    }
}

}  // namespace

bool Criticas_Cruzadas(EstadoImportacao& e, const std::string& ficha, LinhaTabela& l) {
    bool ok = true;
    const std::string rotulo = "R" + ficha.substr(0, 2);
    auto erro = [&](int campo, const char* codigo) {
        GravaErroImportacao(e, e.ContaRegistro, rotulo, campo, codigo);
        ok = false;
    };
    const std::string f = ficha.substr(0, 2);
    if (f == "02") {
        const std::string municipio = l.texto("Co_Municipio"), uf = l.texto("Co_UF_Logradouro");
        if (!municipio.empty() && !uf.empty()) {
            // The municipality must belong to the UF of the address. This is checked only when
            // both are filled, and the statement is reset for reuse afterwards.
            auto& st = e.tabelas.comando("SELECT 1 FROM CB_MUNICIPIO WHERE Co_Municipio = ? AND co_uf = ? LIMIT 1");
            st.bind(1, municipio);
            st.bind(2, uf);
            if (!st.executeStep()) erro(14, msg::MunicipioInexistenteNaUf);
            st.reset();
        }
    } else if (f == "03") {
        // The CRC's UF and number must be given together or not at all.
        const bool uf = !l.texto("Co_UF_CRC_Responsavel").empty(), crc = !l.texto("Nu_CRC_Responsavel").empty();
        if (uf && !crc) erro(16, msg::UfCrcSemNumeroImportado);
        if (crc && !uf) erro(17, msg::NumeroCrcSemUf);
    } else if (EhFichaSimples(ficha)) {
        mensais(e, ficha, l, erro);
    } else if (f == "05") {
        if (l.texto("Co_PAIS") == "105") erro(8, msg::PaisBrasilEmAtivo);
    } else if (f == "06") {
        // A partner without a CPF repeats nothing.
        const std::string cpf = l.texto("Nu_CPF");
        // Only the set e.cpfsSocios is read here; this function adds nothing to it.
        if (!cpf.empty() && e.cpfsSocios.count(cpf)) erro(7, msg::CpfSocioRepetido);
    } else if (f == "07") {
        if (e.perfil.In_AtivosExterior == "0" && !zero(l.campo("linha_09"))) erro(15, msg::CampoDeveSerZero);
    } else if (f == "08") {
        compensacao(e, l, erro);
    } else if (f == "09") {
        suspensao(l, erro);
    }
    // e.registroValido is only ever cleared here and never set back to true.
    if (!ok) e.registroValido = false;
    return ok;
}

}  // namespace velt
