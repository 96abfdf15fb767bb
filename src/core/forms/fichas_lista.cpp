/*
 * Checks, completes and saves the rows of list forms 05, 06, 08 and 09, and supplies the per-field
 * checks and code-table lists their editors use. On "&Ok", ConfirmaLinha defaults form 08's
 * formalization and runs CriticaLinha, which applies the list definition's column rules and then
 * the form's own rules, stopping at the first refusal. It then applies the row limit, completes
 * the row, and writes it together with the recomputation of dependent forms in one transaction.
 * Refusals are returned as values and shown by MostraRecusa.
 */
#include "forms/fichas_lista.hpp"

#include "forms/campos_lista.hpp"
#include "forms/criticas_listas.hpp"
#include "forms/segundo_plano.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"
#include "store/perfil.hpp"
#include "store/transacao.hpp"
#include "base/texto.hpp"

#include <cstdlib>

namespace velt {

namespace {

// A missing column reads as empty, and every value is trimmed before it is checked.
std::string campo(const CamposLinha& c, const char* nome) {
    const auto it = c.find(nome);
    return it == c.end() ? std::string() : std::string(Apara(it->second));
}

// An empty or unparsable amount reads as zero, so the zero checks below refuse it as well.
Moeda valor(const CamposLinha& c, const char* nome) {
    const std::string t = campo(c, nome);
    return t.empty() ? Moeda() : Moeda::deTextoPonto(t).value_or(Moeda());
}

// A null code means the check passed and gives no refusal, which lets checks chain as if (auto r =
// recusa(...)).
std::optional<Recusa> recusa(const char* codigo, const char* coluna) {
    if (!codigo) return std::nullopt;
    return Recusa{codigo, {}, coluna, {}};
}

// The month of a row: 0 when none was chosen or it lies outside the period.
int mesDaLinha(const CamposLinha& c, const ContextoLista& ctx) {
    // Only one or two digits count: "3", "03" and "12" are taken, while "003" and "3a" give 0. A
    // month outside the declaration's period also gives 0.
    const std::string m = campo(c, "In_Mes");
    if (m.empty() || m.size() > 2 || m.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int mes = std::atoi(m.c_str());
    return mes >= ctx.primeiroMes && mes <= ctx.ultimoMes ? mes : 0;
}

bool existe(Banco& banco, const char* sql, const std::string& valor) {
    auto st = banco.prepara(sql, valor);
    return st.executeStep();
}

// Checks run in the form's order, each refusal focusing its own field: type, foreign country,
// description, at least one nonzero amount. Whether the code names a type, rather than a class, is
// checked last.
std::optional<Recusa> critica05(Banco& banco, const CamposLinha& c) {
    const std::string tipo = campo(c, "Co_Tipo_Bem");
    if (tipo.empty()) return recusa(msg::InformeTipoAtivo, "Co_Tipo_Bem");
    if (!PaisDeAtivo(banco, campo(c, "Co_PAIS"))) return recusa(msg::InformePaisAtivo, "Co_PAIS");
    if (auto r = recusa(CriticaDescricaoAtivo(campo(c, "No_Descricao")), "No_Descricao")) return r;
    if (valor(c, "Va_AnoAnterior").zero() && valor(c, "Va_AnoCalendario").zero())
        return recusa(msg::ValoresAtivoZerados, "Va_AnoAnterior");
    if (DescricaoTipoBem(banco, tipo).empty()) return recusa(msg::TipoAtivoInexistente, "Co_Tipo_Bem");
    return std::nullopt;
}

std::optional<Recusa> critica06(const ListaFicha& lista, const CamposLinha& c, int64_t id) {
    const std::string cpf = campo(c, "Nu_CPF");
    if (auto r = recusa(CriticaDocumentoSocio(cpf), "Nu_CPF")) return r;
    if (auto r = recusa(CriticaNomeSocio(campo(c, "No_PF")), "No_PF")) return r;
    // The percentage may equal 100 but not exceed it. The last step checks the document again and
    // refuses one that another row already uses.
    if (valor(c, "Va_Percentual_Total") > Moeda::deInteiro(100))
        return recusa(msg::PercentualCapitalAcimaDe100, "Va_Percentual_Total");
    return CriticaCampoDocumento(lista, cpf, id);
}

std::optional<Recusa> critica08(const ContextoLista& ctx, const CamposLinha& c) {
    const int mes = mesDaLinha(c, ctx);
    if (mes == 0) return recusa(msg::InformeMesDebito, "In_Mes");
    if (valor(c, "Va_Compensado_Debito").zero()) return recusa(msg::InformeValorCompensado, "Va_Compensado_Debito");
    const std::string tipo = campo(c, "In_Tipo_Processo"), numero = campo(c, "Nu_Processo");
    // Only type "1" or "2" is accepted. Type "1" needs an administrative number. Type "2" needs a
    // DComp number, which is also refused when the debit's month falls after it.
    if (tipo != "1" && tipo != "2") return recusa(msg::InformeFormalizacaoCompensacao, "In_Tipo_Processo");
    if (tipo == "1") {
        if (numero.empty()) return recusa(msg::InformeProcessoAdministrativo, "Nu_Processo");
        return CriticaCampoNumero("08", tipo, numero, ctx);
    }
    if (numero.empty()) return recusa(msg::InformeNumeroDComp, "Nu_Processo");
    if (auto r = CriticaCampoNumero("08", tipo, numero, ctx)) return r;
    if (DebitoPosteriorDComp(ctx.anoDeclaracao, mes, numero)) return recusa(msg::DebitoPosteriorADComp, "Nu_Processo");
    return std::nullopt;
}

std::optional<Recusa> critica09(Banco& banco, const ContextoLista& ctx, const CamposLinha& c) {
    if (mesDaLinha(c, ctx) == 0) return recusa(msg::InformeMesDebito, "In_Mes");
    if (valor(c, "Va_Suspenso_Debito").zero()) return recusa(msg::InformeValorSuspenso, "Va_Suspenso_Debito");
    const std::string motivo = campo(c, "In_Motivo_Suspensao"), numero = campo(c, "Nu_Processo");
    // The motive must be one character from "1" to "6". Motive "5" has its own message for a
    // missing number.
    if (motivo.size() != 1 || motivo < "1" || motivo > "6")
        return recusa(msg::InformeMotivoSuspensao, "In_Motivo_Suspensao");
    if (motivo == "5" && numero.empty()) return recusa(msg::InformeProcessoDeposito, "Nu_Processo");
    if (numero.empty()) return recusa(msg::InformeNumeroProcesso, "Nu_Processo");
    if (auto r = CriticaCampoNumero("09", motivo, numero, ctx)) return r;
    // Vara, municipality and state are required only when MotivoJudicial accepts the motive, and
    // the state must exist in the table.
    if (!MotivoJudicial(motivo)) return std::nullopt;
    if (campo(c, "Nu_Vara").empty()) return recusa(msg::InformeVara, "Nu_Vara");
    if (campo(c, "No_Municipio").empty()) return recusa(msg::InformeMunicipio, "No_Municipio");
    const std::string uf = campo(c, "Co_UF");
    if (uf.empty()) return recusa(msg::InformeUfVara, "Co_UF");
    if (!ExisteUF(banco, uf)) return recusa(msg::UfInexistente, "Co_UF");
    return std::nullopt;
}

// The row as it is saved.
CamposLinha completa(ListaFicha& lista, const CamposLinha& entrada) {
    // Works on a copy whose values are all trimmed first, so the checks and the saved row see the
    // same text.
    CamposLinha c = entrada;
    const std::string ficha = lista.definicao().ficha;
    Banco& banco = lista.banco();
    for (auto& [k, v] : c) v = std::string(Apara(v));
    if (ficha == "05") {
        // Form 05 saves the type and country names next to their codes, read from the code tables
        // at save time.
        c["No_Tipo_Bem"] = DescricaoTipoBem(banco, campo(c, "Co_Tipo_Bem"));
        c["No_PAIS"] = banco.NomePais(campo(c, "Co_PAIS"));
    } else if (ficha == "08") {
        const std::string tipo = campo(c, "In_Tipo_Processo");
        if (tipo == "1") c["Nu_Processo"] = NormalizaProcessoAdministrativo(campo(c, "Nu_Processo"));
    } else if (ficha == "09") {
        const std::string motivo = campo(c, "In_Motivo_Suspensao");
        // The deposit flag is recomputed from the motive and the flag as typed, and is stored as
        // "1" or "0".
        const EstadoMotivo e = AcertaMotivoSuspensao(motivo, false, false, campo(c, "In_Tipo_Suspensao") == "1");
        c["In_Tipo_Suspensao"] = e.deposito ? "1" : "0";
        // Motive "5" keeps the administrative number normalized and clears vara, municipality and
        // state. Other motives keep those fields, with the state upper-cased.
        if (motivo == "5") {
            c["Nu_Processo"] = NormalizaProcessoAdministrativo(campo(c, "Nu_Processo"));
            c["Nu_Vara"] = c["No_Municipio"] = c["Co_UF"] = "";
        } else {
            c["Co_UF"] = Maiusculas(campo(c, "Co_UF"));
        }
    }
    // A one-digit month is padded, so "3" is saved as "03".
    if (c.contains("In_Mes") && campo(c, "In_Mes").size() == 1) c["In_Mes"] = "0" + campo(c, "In_Mes");
    return c;
}

// Reads each row's code and text columns, trimmed, in the order the query returns them.
std::vector<ItemCodigo> itens(Banco& banco, const FonteRegistros& fonte, const char* codigo, const char* texto) {
    const Registros r = banco.consulta(fonte);
    std::vector<ItemCodigo> v;
    for (size_t i = 0; i < r.tamanho(); ++i)
        v.push_back({std::string(Apara(r.texto(i, codigo))), std::string(Apara(r.texto(i, texto)))});
    return v;
}

void recalculaLeitoras(const ListaFicha& lista, const ContextoLista& ctx) {
    // With no program in the context, the forms that read the list are not recomputed.
    if (ctx.programa) RecalculaDependentes(*ctx.programa, lista.declaracao(), lista.definicao().ficha);
}

}  // namespace

ContextoLista ContextoDaDeclaracao(Programa& p, const PerfilDeclaracao& perfil) {
    ContextoLista c;
    c.programa = &p;
    c.anoDeclaracao = AnoDeclaracao(p, perfil);
    c.cnpj = perfil.Nu_CNPJ.str();
    // Period months of 0 or less leave the defaults 1 and 12 in place.
    if (perfil.Nu_PriMesPeriodo > 0) c.primeiroMes = perfil.Nu_PriMesPeriodo;
    if (perfil.Nu_UltMesPeriodo > 0) c.ultimoMes = perfil.Nu_UltMesPeriodo;
    return c;
}

std::optional<Recusa> CriticaLinha(ListaFicha& lista, const ContextoLista& ctx, const CamposLinha& campos,
                                   int64_t id) {
    // The list definition's column rules run first, in the definition's order. The first failure
    // becomes a refusal on that column, keeping its two message arguments.
    for (const ColunaLista& coluna : lista.definicao().colunas)
        if (auto r = CriticaColunaLista(coluna, campo(campos, coluna.nome)))
            return Recusa{r->codigo, {}, coluna.nome, {r->arg1, r->arg2}};
    const std::string ficha = lista.definicao().ficha;
    if (ficha == "05") return critica05(lista.banco(), campos);
    if (ficha == "06") return critica06(lista, campos, id);
    if (ficha == "08") return critica08(ctx, campos);
    // Any form code other than 05, 06 and 08 is checked as form 09.
    return critica09(lista.banco(), ctx, campos);
}

ResultadoConfirmacao ConfirmaLinha(ListaFicha& lista, const ContextoLista& ctx, const CamposLinha& campos,
                                   int64_t id) {
    ResultadoConfirmacao r;
    CamposLinha c = campos;
    // A form 08 row with no formalization type is checked and saved as type "2".
    if (std::string(lista.definicao().ficha) == "08" && campo(c, "In_Tipo_Processo").empty())
        c["In_Tipo_Processo"] = "2";
    r.recusa = CriticaLinha(lista, ctx, c, id);
    if (r.recusa) return r;
    // Only new rows (id 0) are limited, and podeIncluir decides when the list is full. This
    // refusal is a fixed text, not a message code.
    if (!id && !lista.podeIncluir()) {
        r.recusa = Recusa{{}, "A ficha já tem 999 registros.", {}, {}};
        return r;
    }
    c = completa(lista, c);
    // The write and the recomputation run inside one transaction, which is confirmed only after
    // both have returned.
    Transacao transacao(lista.banco().db());
    if (id) {
        lista.altera(id, c);
        r.id = id;
    } else {
        r.id = lista.inclui(c);
    }
    recalculaLeitoras(lista, ctx);
    transacao.confirma();
    // The reminder to check the process number is added only after a form 08 row of type "1" is
    // saved.
    if (std::string(lista.definicao().ficha) == "08" && campo(c, "In_Tipo_Processo") == "1")
        r.informacoes.push_back(msg::ConfiraProcessoCompensacao);
    return r;
}

// The deletion and the recomputation are confirmed together, as in ConfirmaLinha.
void ExcluiLinha(ListaFicha& lista, const ContextoLista& ctx, int64_t id) {
    Transacao transacao(lista.banco().db());
    lista.exclui(id);
    recalculaLeitoras(lista, ctx);
    transacao.confirma();
}

std::optional<Recusa> CriticaCampoDocumento(const ListaFicha& lista, const std::string& documento, int64_t id) {
    const std::string d(Apara(documento));
    // An invalid document is refused, and an empty one passes. A duplicate is any row whose id
    // differs from id and whose stored document equals the trimmed text.
    if (auto r = recusa(CriticaDocumentoSocio(d, true), "Nu_CPF")) return r;
    if (d.empty()) return std::nullopt;
    for (const auto& l : lista.linhas())
        if (l.id != id && l.texto("Nu_CPF") == d) return recusa(msg::SocioRepetido, "Nu_CPF");
    return std::nullopt;
}

std::optional<Recusa> CriticaCampoTipoAtivo(Banco& banco, const std::string& codigo) {
    const std::string c(Apara(codigo));
    // An empty code passes, since the row check asks for it. "0000" and codes absent from
    // CB_TIPO_BEM have no description and are refused.
    if (c.empty() || !DescricaoTipoBem(banco, c).empty()) return std::nullopt;
    return recusa(msg::TipoAtivoInexistente, "Co_Tipo_Bem");
}

std::optional<Recusa> CriticaCampoNumero(const std::string& ficha, const std::string& tipoOuMotivo,
                                         const std::string& numero, const ContextoLista& ctx) {
    const std::string n(Apara(numero));
    if (n.empty()) return std::nullopt;
    // Form 08 takes the number's format from the formalization type; form 09, and any other form,
    // from the motive. A free-format number must come back unchanged from AjustaNumeroAoFormato
    // and hold only letters and digits.
    const FormatoProcesso f = ficha == "08" ? FormatoDoTipo(tipoOuMotivo) : FormatoDoMotivo(tipoOuMotivo);
    switch (f) {
        case FormatoProcesso::Administrativo:
            return ProcessoAdministrativoInvalido(n) ? recusa(msg::ProcessoAdministrativoInvalido, "Nu_Processo")
                                                     : std::nullopt;
        case FormatoProcesso::DComp: return recusa(CriticaDComp(n, ctx.cnpj), "Nu_Processo");
        case FormatoProcesso::Livre: break;
    }
    // a court number: letters and digits only, as the file's reader takes it
    if (AjustaNumeroAoFormato(n, f) != n || CriticaTextoCampo(n, 0, CaracteresCampo::LetrasDigitos, {}))
        return Recusa{{}, kProcessoInvalido, "Nu_Processo", {}};
    return std::nullopt;
}

std::optional<Recusa> CriticaCampoUF(Banco& banco, const std::string& uf) {
    const std::string u(Apara(uf));
    if (u.empty() || ExisteUF(banco, u)) return std::nullopt;
    return recusa(msg::UfVaraInexistente, "Co_UF");
}

std::string DescricaoTipoBem(Banco& banco, const std::string& codigo) {
    const std::string c(Apara(codigo));
    // Empty and "0000" give no description without a query, and the query itself also excludes
    // "0000".
    if (c.empty() || c == "0000") return {};
    auto st = banco.prepara("SELECT No_Tipo_Bem FROM CB_TIPO_BEM WHERE Co_Tipo_Bem = ? AND Co_Tipo_Bem <> '0000' "
                            "LIMIT 1",
                            c);
    return st.executeStep() ? std::string(Apara(st.getColumn(0).getString())) : std::string();
}

bool PaisDeAtivo(Banco& banco, const std::string& codigo) {
    const std::string c(Apara(codigo));
    // An empty code and kPaisBrasil are refused before the table is queried.
    return !c.empty() && c != kPaisBrasil && existe(banco, "SELECT 1 FROM CB_PAIS WHERE Co_PAIS = ? LIMIT 1", c);
}

std::vector<ItemCodigo> ItensTipoProcesso(Banco& banco) {
    return itens(banco, banco.FonteCodigos("CB_TIPO_PROCESSO"), "In_Tipo_Processo", "No_Tipo_Processo");
}

std::vector<ItemCodigo> ItensMotivoSuspensao(Banco& banco) {
    return itens(banco, {"SELECT * FROM CB_MOTIVO_SUSPENSAO ORDER BY In_Motivo_Suspensao", {}}, "In_Motivo_Suspensao",
                 "No_Motivo_Suspensao");
}

std::vector<ItemCodigo> ItensPaisAtivo(Banco& banco) {
    return itens(banco, banco.FonteCodigos("CB_PAIS"), "Co_PAIS", "No_PAIS");
}

std::vector<ItemCodigo> ItensMesesPeriodo(Banco& banco, int primeiroMes, int ultimoMes) {
    FonteRegistros f = banco.FonteMesesPeriodo(primeiroMes, ultimoMes);
    f.sql += " ORDER BY In_Mes";
    return itens(banco, f, "In_Mes", "No_Nomes");
}

std::vector<TipoBem> ItensTipoBem(Banco& banco) {
    const Registros r = banco.consulta("SELECT * FROM CB_TIPO_BEM ORDER BY Co_Tipo_Classe, Co_Tipo_Bem");
    std::vector<TipoBem> v;
    for (size_t i = 0; i < r.tamanho(); ++i)
        v.push_back({std::string(Apara(r.texto(i, "Co_Tipo_Classe"))), std::string(Apara(r.texto(i, "Co_Tipo_Bem"))),
                     std::string(Apara(r.texto(i, "No_Tipo_Bem")))});
    return v;
}

std::string TituloDaLista(Programa& p, const std::string& ficha) {
    // The dictionary's description is used when the form is in the dictionary and the description
    // is not blank. Otherwise a fixed title is used, and any unknown form gets form 09's.
    if (p.dicionario && p.dicionario->ficha(ficha)) {
        const std::string t(Apara(textoDe(p.dicionario->BuscaAtributoFicha(ficha, AF_No_Descricao))));
        if (!t.empty()) return t;
    }
    if (ficha == "05") return "Ficha 05 - Ativos no Exterior";
    if (ficha == "06") return "Ficha 06 - Identificação e Rendimentos dos Sócios";
    if (ficha == "08") return "Ficha 08 - Compensações";
    return "Ficha 09 - Exigibilidade Suspensa";
}

void MostraRecusa(ServicoMensagens& mensagens, const Recusa& r, const std::string& titulo) {
    // A refusal without a code shows its fixed text under the application's title. A coded refusal
    // shows its message with titulo and the refusal's arguments.
    if (r.codigo.empty())
        mensagens.interacao().mostra(r.texto, Botoes::OkErro, mensagens.tituloAplicacao());
    else
        mensagens.ExibeMensagem(r.codigo, Botoes::OkErro, titulo, r.argumentos);
}

TotalLista TotalDaLista(const ListaFicha& lista) {
    const std::string ficha = lista.definicao().ficha;
    // Form 06 adds both income columns into one total. Any form other than 06, 08 and 09 gets the
    // total of the current-year values.
    if (ficha == "06") return {"Total Rendimentos", lista.total("Va_Lucro") + lista.total("Va_Rendimentos")};
    if (ficha == "08") return {"Total Compensado", lista.total("Va_Compensado_Debito")};
    if (ficha == "09") return {"Total Suspenso", lista.total("Va_Suspenso_Debito")};
    return {"Total", lista.total("Va_AnoCalendario")};
}

std::string FormataTotal(Moeda v) { return Formata(v, "###,###,###,##0.#0"); }

std::string TextoTotal(const TotalLista& t) { return t.rotulo + " :  " + FormataTotal(t.valor); }

}  // namespace velt
