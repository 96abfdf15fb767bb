/*
 * Reads and stores single fields of forms 02 and 03 in the store. GravaCampoCadastro reads the
 * stored value, strips the mask, checks the size and characters, filters and trims the text, and
 * then applies the field's rule, which may query the code tables. Only a passing value that
 * differs from the stored one is written. A new address state also empties Co_Municipio, and when
 * the declaration is the profile's, the profile's copies are updated. AplicaCampoCadastro adds the
 * message display; UFDigitada and LimpaMunicipio serve the state field while it is still being
 * typed.
 */
#include "forms/cadastro_gravacao.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/tabelas_codigo.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/cp1252.hpp"
#include "base/texto.hpp"
#include "store/perfil.hpp"
#include "base/validacao.hpp"

#include <fmt/format.h>

namespace velt {

namespace {

std::string semBrancosADireita(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void grava(Banco& banco, const CampoCadastro& campo, std::int64_t declaracao, const std::string& valor) {
    const std::string tabela(campo.tabela);
    // Rows of the other table are created on first write so the UPDATE has a row to change.
    // DECLARACAO is only updated, so without its row the UPDATE changes nothing.
    if (tabela != "DECLARACAO")
        banco.executa("INSERT OR IGNORE INTO " + tabela + " (In_Declaracao) VALUES (?)", declaracao);
    // table and column come from the field table, never from the caller's text
    banco.executa("UPDATE " + tabela + " SET " + campo.coluna + " = ? WHERE In_Declaracao = ?", valor, declaracao);
}

// The refusal of a rule, or empty when the value passes; fills the result's extras.
std::string regra(Banco& banco, const CampoCadastro& campo, std::int64_t declaracao, const std::string& valor,
                  const std::string& armazenado, ResultadoCampo& r) {
    switch (campo.regra) {
        case RegraCampo::Nenhuma: return {};
        case RegraCampo::Natureza:
            // Empty and "0000" pass without a look-up, and leave no nature name.
            if (valor.empty() || valor == "0000") return {};
            r.nomeNatureza = NomeNatureza(banco, valor);
            // An empty name means the code is unknown; a found name is kept in the result for the
            // profile.
            return r.nomeNatureza.empty() ? msg::NaturezaJuridicaInexistente : "";
        case RegraCampo::UF:
        case RegraCampo::UFLogradouro:
            return valor.empty() || ExisteUF(banco, valor) ? "" : msg::UfInexistente;
        case RegraCampo::Municipio: {
            if (valor.empty()) return {};
            const CampoCadastro* uf = CampoPorColuna("Co_UF_Logradouro");
            // The municipality is checked against the state stored in the row, not one typed in
            // the same pass. The lookup always finds Co_UF_Logradouro in the field table.
            return ExisteMunicipio(banco, valor, LeCampoCadastro(banco, declaracao, *uf)) ? "" : msg::InformeMunicipio;
        }
        case RegraCampo::TipoLogradouro:
            return valor.empty() || ExisteTipoLogradouro(banco, valor) ? "" : msg::InformeTipoLogradouro;
        case RegraCampo::CPFRepresentante:
        case RegraCampo::CPFResponsavel:
            if (valor.empty()) return {};
            if (!CPFValido(valor)) return msg::CpfInvalido;
            // An accepted change is reported through the message code alone; aceito stays the sign
            // of success.
            if (campo.regra == RegraCampo::CPFRepresentante && valor != armazenado)
                r.codigo = msg::CpfRepresentanteAlterado;
            return {};
    }
    return {};
}

}  // namespace

std::string LeCampoCadastro(Banco& banco, std::int64_t declaracao, const CampoCadastro& campo) {
    const auto r = banco.consulta(
        "SELECT " + std::string(campo.coluna) + " FROM " + campo.tabela + " WHERE In_Declaracao = ?", declaracao);
    // A missing row reads as empty; trailing blanks are dropped.
    return r.vazio() ? std::string() : semBrancosADireita(textoDe(r.linhas[0][0]));
}

std::map<std::string, std::string> LeCamposCadastro(Banco& banco, std::int64_t declaracao) {
    std::map<std::string, std::string> valores;
    for (const char* tabela : {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL"}) {
        // One SELECT * per table; a missing row leaves every field of that table empty.
        const auto r = banco.consulta("SELECT * FROM " + std::string(tabela) + " WHERE In_Declaracao = ?", declaracao);
        for (const auto& c : CamposCadastro())
            if (std::string_view(c.tabela) == tabela)
                valores[c.coluna] = r.vazio() ? std::string() : semBrancosADireita(r.texto(0, c.coluna));
    }
    return valores;
}

ResultadoCampo GravaCampoCadastro(Banco& banco, PerfilDeclaracao& perfil, std::int64_t declaracao,
                                  const CampoCadastro& campo, std::string_view valor) {
    ResultadoCampo r;
    const std::string armazenado = LeCampoCadastro(banco, declaracao, campo);
    // Starts as the stored value, so a refusal reports the column unchanged.
    r.valor = armazenado;

    const std::string semMascara = ValorSemMascara(campo, valor);
    // A size or character refusal carries a text, not a code, and returns before anything is
    // written.
    if (const auto recusa = CriticaValorCadastro(campo, semMascara)) {
        r.texto = TextoRecusaCampo(banco, *recusa);
        return r;
    }
    // kept without the blanks at its ends, as the file and a copy give it back
    const std::string filtrado = FiltraTextoCampo(campo, Apara(semMascara));
    // A rule refusal sets the code and clears any nature name, so the caller shows no name for a
    // refused value.
    if (const std::string recusa = regra(banco, campo, declaracao, filtrado, armazenado, r); !recusa.empty()) {
        r.codigo = recusa;
        r.nomeNatureza.clear();
        return r;
    }
    r.aceito = true;
    r.valor = filtrado;
    // Writing only on change means leaving a field untouched never updates the store.
    if (filtrado != armazenado) grava(banco, campo, declaracao, filtrado);
    // Example: stored "SP", new "RJ" or "", empties Co_Municipio and sets municipioLimpo.
    if (campo.regra == RegraCampo::UFLogradouro && filtrado != armazenado) {
        grava(banco, *CampoPorColuna("Co_Municipio"), declaracao, "");
        r.municipioLimpo = true;
    }

    // The profile is touched only when it belongs to this declaration.
    if (perfil.In_Declaracao != declaracao) return r;
    const std::string_view coluna(campo.coluna);
    if (coluna == "No_Nome_Empresarial") perfil.No_Nome_Empresarial = filtrado;
    if (coluna == "Co_UF_Logradouro") perfil.Co_UF_Logradouro = filtrado;
    if (coluna == "Co_Natureza_Juridica") {
        perfil.Co_Natureza_Juridica = filtrado;
        perfil.No_Natureza_Juridica = r.nomeNatureza;
    }
    return r;
}

ResultadoCampo AplicaCampoCadastro(Programa& p, PerfilDeclaracao& mostrado, std::int64_t declaracao,
                                   const CampoCadastro& campo, std::string_view valor, const std::string& titulo) {
    // A text refusal is shown as an error under the application title. A code is shown under the
    // form title, as information when accepted (the changed CPF) and as an error otherwise.
    ResultadoCampo r = GravaCampoCadastro(*p.banco, mostrado, declaracao, campo, valor);
    if (!r.texto.empty())
        p.mensagens->interacao().mostra(r.texto, Botoes::OkErro, p.mensagens->tituloAplicacao());
    else if (!r.codigo.empty())
        p.mensagens->ExibeMensagem(r.codigo, r.aceito ? Botoes::OkInformacao : Botoes::OkErro, titulo);
    return r;
}

ReacaoUF UFDigitada(Banco& banco, std::string_view texto, const std::string& armazenado) {
    // An emptied field disables the list and clears the municipality.
    if (texto.empty()) return {false, true};
    // A partial or unknown state changes nothing.
    if (contaCaracteres(texto) != 2 || !ExisteUF(banco, std::string(texto))) return {false, false};
    // Example: stored "SP", typed "SP" gives an enabled list and no clearing; typed "RJ" gives
    // both.
    return {true, std::string(texto) != armazenado};
}

void LimpaMunicipio(Banco& banco, std::int64_t declaracao) {
    grava(banco, *CampoPorColuna("Co_Municipio"), declaracao, "");
}

}  // namespace velt
