/*
 * Writes the rows of a newly created declaration. CriaNovaDeclaracao inserts the DECLARACAO row
 * from the dialog's record and may copy another declaration's registration columns over it.
 * CarregaFields then adds the representatives row and, when asked, the empty form rows through
 * CriaLinhasFichas. Fresh monthly rows come from InsereLinhaMensal, whose ICMS, ISS and IPI flags
 * IndicadoresNovaLinha works out from the profile's agreements. No function here opens a
 * transaction itself.
 */
#include "lifecycle/criacao.hpp"

#include "base/formato_br.hpp"
#include "lifecycle/lista_fichas.hpp"
#include "base/transicoes.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <sqlite3.h>

#include <algorithm>

namespace velt {

namespace {
std::string lista(const std::vector<std::string>& nomes) {
    std::string s;
    // The names are comma-separated with no leading separator: {"A", "B"} gives "A, B", for the
    // row-value SET and SELECT lists.
    for (const auto& n : nomes) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

const std::vector<std::string>& ColunasCadastro() {
    // Built once on first call; CriaNovaDeclaracao copies exactly these 19 columns.
    static const std::vector<std::string> c{
        "No_Nome_Empresarial", "Co_Natureza_Juridica", "Co_Atividade_Economica", "Co_Tipo_Logradouro",
        "No_Logradouro", "Nu_Numero", "No_Complemento", "No_Bairro", "Co_UF_Logradouro", "Co_Municipio",
        "Nu_CEP_UF_Logradouro", "Nu_DDD_Logradouro", "Nu_Telefone", "Nu_DDD_Fax", "Nu_Fax", "Nu_Caixa_Postal",
        "Co_UF_Caixa_Postal", "Nu_CEP_Caixa_Postal", "No_Email"};
    return c;
}


std::int64_t CriaNovaDeclaracao(Programa& p, RegistroNova& r, std::int64_t existente, int operacao, int resposta) {
    Banco& b = *p.banco;
    // Refreshes the record's period fields before they are bound.
    Atualiza_Periodo(r);
    // A record that is not rectifying stores twelve zeros as its receipt; In_Importacao is stored
    // as '0' and In_Decla_Excluida as 0.
    auto st = b.prepara(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_SituacaoDeclaracao, Da_AnoCalendario, In_Evento, Da_Evento, "
        "In_Retificadora, Nu_ReciboRetificadora, Da_PeriodoInicial, Da_PeriodoFinal, In_MesesPeriodo, "
        "Nu_MesesPeriodo, Nu_PriMesPeriodo, Nu_UltMesPeriodo, In_FormaTributacao, In_Enquadramento, "
        "In_CriterioReceita, In_ExclusaoSimples, Da_ExclusaoSimples, In_AtivosExterior, In_Refis, In_Paes, "
        "In_PercentuaisMajorados, In_IPI, In_ICMS, In_ConvenioEstado, Da_MesInicioConvenioEstado, "
        "In_LimiteConvenioEstado, In_ISS, In_ConvenioMunicipio, Da_MesInicioConvenioMunicipio, "
        "In_LimiteConvenioMunicipio, Va_LimiteME, Va_LimiteEPP, Va_LimiteConvenio, In_Importacao, In_Operacao, "
        "In_Decla_Excluida) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, '0', ?, 0)",
        apara(r.Nu_CNPJ), r.In_SituacaoDeclaracao, r.In_SituacaoDeclaracao, r.In_Evento, r.Da_Evento,
        r.In_Retificadora, r.In_Retificadora == "1" ? r.Nu_ReciboRetificadora : std::string("000000000000"),
        r.Da_PeriodoInicial, r.Da_PeriodoFinal, r.mesesPeriodo(), r.Nu_MesesPeriodo, r.Nu_PriMesPeriodo,
        r.Nu_UltMesPeriodo, r.In_FormaTributacao, r.In_Enquadramento, r.In_CriterioReceita, r.In_ExclusaoSimples,
        r.Da_ExclusaoSimples, r.In_AtivosExterior, r.In_Refis, r.In_Paes, r.In_PercentuaisMajorados, r.In_IPI,
        r.In_ICMS, r.In_ConvenioEstado, r.Da_MesInicioConvenioEstado, r.In_LimiteConvenioEstado, r.In_ISS,
        r.In_ConvenioMunicipio, r.Da_MesInicioConvenioMunicipio, r.In_LimiteConvenioMunicipio, r.Va_LimiteME,
        r.Va_LimiteEPP, r.Va_LimiteConvenio, operacao);
    st.exec();
    // Callers such as CarregaFields read the new key from the record after this call.
    r.In_Declaracao = b.db().getLastInsertRowid();
    // Both a nonzero existing key and the answer Yes are needed; the copy overwrites the values
    // just inserted in those columns.
    if (existente != 0 && resposta == Resposta::Sim) {
        const std::string cols = lista(ColunasCadastro());
        b.executa("UPDATE DECLARACAO SET (" + cols + ") = (SELECT " + cols +
                      " FROM DECLARACAO WHERE In_Declaracao = ?) WHERE In_Declaracao = ?",
                  existente, r.In_Declaracao);
    }
    PassaTransicao("declaracao criada");
    return r.In_Declaracao;
}

PerfilDeclaracao CarregaFields(Programa& p, const RegistroNova& r, bool comLinhasPeriodo) {
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *p.banco, r.In_Declaracao);
    // Only the key is set here; Copia_REPRESENTANTE later fills the other columns by UPDATE, which
    // needs this row.
    p.banco->executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao) VALUES (?)", r.In_Declaracao);
    if (comLinhasPeriodo) CriaLinhasFichas(p, r.In_Declaracao);
    PassaTransicao("linhas criadas");
    return perfil;
}

void Copia_REPRESENTANTE(Banco& banco, std::int64_t de, std::int64_t para) {
    std::vector<std::string> nomes;
    for (const auto& c : banco.colunas("REPRESENTANTE_RESPONSAVEL"))
        if (c.posicao > 0) nomes.push_back(c.nome);
    const std::string cols = lista(nomes);
    banco.executa("UPDATE REPRESENTANTE_RESPONSAVEL SET (" + cols + ") = (SELECT " + cols +
                      " FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ?) WHERE In_Declaracao = ?",
                  de, para);
}

IndicadoresLinha IndicadoresNovaLinha(const PerfilDeclaracao& perfil, int m) {
    IndicadoresLinha f;
    if (perfil.In_IPI == "1") f.ipi = "1";
    const bool icms = perfil.In_ICMS == "1", iss = perfil.In_ISS == "1";
    const bool convE = perfil.In_ConvenioEstado == "1", convM = perfil.In_ConvenioMunicipio == "1";
    const int mesE = NumeroMes(perfil.Da_MesInicioConvenioEstado.str());
    const int mesM = NumeroMes(perfil.Da_MesInicioConvenioMunicipio.str());
    // ICMS alone or ISS alone follows its own agreement from its start month; without the matching
    // agreement, no flag is set.
    if (icms && !iss) {
        if (convE && m >= mesE) f.icms = "1";
    } else if (iss && !icms) {
        if (convM && m >= mesM) f.iss = "1";
    } else if (icms && iss && (convE || convM)) {
        // With both taxes, the earlier start month among the agreements present sets both flags. A
        // state agreement from 3 and a municipal one from 5 give 3, so month 4 gets ICMS and ISS;
        // a municipal one alone from 6 gives 6.
        const int s = convE && (!convM || mesE <= mesM) ? mesE : mesM;
        if (m >= s) f.icms = f.iss = "1";
    }
    return f;
}

void InsereLinhaMensal(Banco& banco, const std::string& tabela, const std::string& ficha, std::int64_t chave,
                       int mes, int coluna, const PerfilDeclaracao& perfil) {
    const IndicadoresLinha f = IndicadoresNovaLinha(perfil, mes);
    std::vector<std::string> nomes;
    std::vector<Valor> valores;
    for (const auto& c : banco.colunas(tabela)) {
        // Columns are read in table order up to the first Linha_ column; a flag without a value is
        // left out of the INSERT.
        if (c.nome.rfind("Linha_", 0) == 0) break;
        Valor v;
        if (c.nome == "In_Declaracao") v = chave;
        else if (c.nome == "In_Ficha") v = ficha;
        else if (c.nome == "In_Mes") v = static_cast<int64_t>(mes);
        else if (c.nome == "In_Coluna") v = static_cast<int64_t>(coluna);
        else if (c.nome == "In_IPI" && f.ipi) v = *f.ipi;
        else if (c.nome == "In_ICMS" && f.icms) v = *f.icms;
        else if (c.nome == "In_ISS" && f.iss) v = *f.iss;
        else continue;
        nomes.push_back(c.nome);
        valores.push_back(v);
    }
    // Tables that keep the form code after the lines still receive it.
    if (std::find(nomes.begin(), nomes.end(), "In_Ficha") == nomes.end())
        for (const auto& c : banco.colunas(tabela))
            if (c.nome == "In_Ficha") {
                nomes.push_back(c.nome);
                valores.emplace_back(ficha);
            }
    std::string marcas;
    for (size_t i = 0; i < nomes.size(); ++i) marcas += i ? ", ?" : "?";
    Banco::Emprestado st(banco, "INSERT INTO " + banco.identificador(tabela) + " (" + lista(nomes) + ") VALUES (" +
                                    marcas + ")");
    // Placeholders are 1-based, hence i + 1.
    for (size_t i = 0; i < valores.size(); ++i) Banco::liga(*st, static_cast<int>(i + 1), valores[i]);
    st->exec();
}

void CriaLinhasFichas(Programa& p, std::int64_t chave) {
    PerfilDeclaracao perfil;
    // A key whose profile cannot be loaded creates nothing.
    if (!CarregaPerfil(perfil, *p.banco, chave)) return;
    const std::string meses = perfil.In_MesesPeriodo.str();
    for (const auto& e : FichasDoPerfil(p, perfil)) {
        if (e.ficha.empty()) continue;
        // Each quarterly or annual form adds its own trimester-4 DADOS_SIMPLES row.
        if (e.periodicidade == "T" || e.periodicidade == "A" || e.periodicidade == "TA") {
            p.banco->executa("INSERT INTO DADOS_SIMPLES (In_Declaracao, In_Trimestre, In_Coluna) VALUES (?, 4, 1)",
                             chave);
        } else if (e.periodicidade == "M" && !e.tabela.empty()) {
            // Monthly rows follow the In_MesesPeriodo flags and use column 1 only: "001111111111"
            // gives months 3 to 12, and a shorter text stops at its end.
            for (int m = 1; m <= 12; ++m)
                if (meses.size() >= static_cast<size_t>(m) && meses[static_cast<size_t>(m - 1)] == '1')
                    InsereLinhaMensal(*p.banco, e.tabela, e.ficha, chave, m, 1, perfil);
        }
    }
}

}  // namespace velt
