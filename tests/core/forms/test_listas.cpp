// The list forms 05, 06, 08 and 09: the checks of "&Ok" and of the fields, the
// rows as saved, renumbering, totals and the 999-row limit.
#include "../calc/apoio_calculo.hpp"
#include "forms/criticas_listas.hpp"
#include "forms/fichas_lista.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

// A DComp of March 2007 (characters 13-14 "03", 15-16 "07") valid for the test CNPJ 11222333000181.
constexpr const char* kDCompMarco = "123451234500030713004093";
constexpr const char* kProcesso15 = "123451234561214";

// AmbienteLista is the list test fixture. It declares with In_AtivosExterior set to "1" and
// derives the list context from the opened declaration. It then loads the stored rows of the given
// list form, so every test starts from the rows already in the store.
struct AmbienteLista : AmbienteCalculo {
    explicit AmbienteLista(const char* ficha) {
        declara({{"In_AtivosExterior", "1"}});
        // The context is built after declara, because it reads the declaration that declara has
        // just opened.
        ctx = ContextoDaDeclaracao(*p, p->DeclaracaoAberta);
        lista = std::make_unique<ListaFicha>(*p->banco, *DefinicaoDaLista(ficha), p->DeclaracaoAberta.In_Declaracao);
        lista->carrega();
    }
    // This returns only the refusal: an empty result means the row passed "&Ok" and was saved. An
    // id of 0 adds a new row; any other id alters the row that has that id.
    std::optional<Recusa> ok(const CamposLinha& c, int64_t id = 0) { return ConfirmaLinha(*lista, ctx, c, id).recusa; }
    // This lists the order number of each row, in the sequence the list keeps its rows.
    std::vector<int> ordens() const {
        std::vector<int> v;
        for (const auto& l : lista->linhas()) v.push_back(l.ordem);
        return v;
    }
    ContextoLista ctx;
    std::unique_ptr<ListaFicha> lista;
};

// This gives the refusal's code, or its text when the code is empty (as with the 999-row message),
// or an empty string when the row was accepted.
std::string codigo(const std::optional<Recusa>& r) { return r ? (r->codigo.empty() ? r->texto : r->codigo) : ""; }

// The defaults make a valid partner, so each case below changes one field to reach one specific
// check.
CamposLinha socio(const std::string& cpf, const std::string& nome = "JOSE DA SILVA", const std::string& pct = "50") {
    return {{"Nu_CPF", cpf}, {"No_PF", nome}, {"Va_Percentual_Total", pct}, {"Va_Lucro", "1000"},
            {"Va_Rendimentos", "234.56"}, {"Va_IR_Retido_Fonte", "0"}};
}

}  // namespace

TEST(ListaSocios, ChecksDoOkNaOrdemComCampoDoFoco) {
    AmbienteLista a("06");
    // One partner is saved first, so the duplicate-CPF case has a row to collide with.
    ASSERT_FALSE(a.ok(socio("12345678909")));
    struct Caso {
        CamposLinha campos;
        const char* codigo;
        const char* campo;
    } casos[] = {
        {socio(""), "000485", "Nu_CPF"},
        {socio("12345678900"), "000490", "Nu_CPF"},
        {socio("11222333000180"), "000490", "Nu_CPF"},
        {socio("1234567890"), "000490", "Nu_CPF"},  // neither CPF nor CNPJ length
        {socio("98765432100", ""), "000445", "No_PF"},
        {socio("98765432100", "12"), "000455", "No_PF"},  // length before the numeric rule
        {socio("98765432100", "123"), "000465", "No_PF"},
        {socio("98765432100", "ANA", "100.01"), "001250", "Va_Percentual_Total"},
        {socio("12345678909", "OUTRO"), "001530", "Nu_CPF"},  // already in the list
        {socio("12345678900", "12"), "000490", "Nu_CPF"},     // first failure only
    };
    // Each case expects both the code and the field that takes the focus. The field is checked
    // only when the row is refused.
    for (const auto& c : casos) {
        const auto r = a.ok(c.campos);
        EXPECT_EQ(codigo(r), c.codigo) << c.campos.at("Nu_CPF") << " " << c.campos.at("No_PF");
        if (r) {
            EXPECT_EQ(r->campo, c.campo);
        }
    }
    EXPECT_EQ(a.lista->quantidade(), 1);  // nothing refused was saved
    // exactly 100 per cent, a CNPJ partner, and altering a row keeping its CPF pass
    EXPECT_FALSE(a.ok(socio("11222333000181", "EMPRESA SOCIA LTDA", "100")));
    // The id of the saved row is found by its CPF. Passing that id makes "&Ok" alter the row, so
    // its own CPF does not count as a duplicate.
    int64_t id = 0;
    for (const auto& l : a.lista->linhas())
        if (l.texto("Nu_CPF") == "12345678909") id = l.id;
    EXPECT_FALSE(a.ok(socio("12345678909", "JOSE DA SILVA JR"), id));
    // The list now holds two rows, each with Va_Lucro 1000 and Va_Rendimentos 234.56. The expected
    // figure matches 1.234,56 per row, twice, giving 2.469,12.
    EXPECT_EQ(TextoTotal(TotalDaLista(*a.lista)), "Total Rendimentos :  2.469,12");
}

// The check made on leaving the document field: an empty field passes here, while "&Ok" refuses it
// with 000485. A CPF already in the list is refused unless the id passed is that row's own.
TEST(ListaSocios, CampoDocumentoAoSair) {
    AmbienteLista a("06");
    ASSERT_FALSE(a.ok(socio("12345678909")));
    const int64_t id = a.lista->linhas()[0].id;
    EXPECT_EQ(codigo(CriticaCampoDocumento(*a.lista, "", 0)), "");
    EXPECT_EQ(codigo(CriticaCampoDocumento(*a.lista, "123", 0)), "000490");
    EXPECT_EQ(codigo(CriticaCampoDocumento(*a.lista, "12345678909", 0)), "001530");
    EXPECT_EQ(codigo(CriticaCampoDocumento(*a.lista, "12345678909", id)), "");
    EXPECT_EQ(codigo(CriticaCampoDocumento(*a.lista, "11222333000181", 0)), "");
}

// Rows are numbered in CPF order. Deleting a row leaves a gap in the numbering until the next save
// renumbers every row.
TEST(ListaSocios, ExclusaoNaoRenumeraAteASeguinteGravacao) {
    AmbienteLista a("06");
    for (const char* cpf : {"11144477735", "12345678909", "98765432100"}) ASSERT_FALSE(a.ok(socio(cpf))) << cpf;
    EXPECT_EQ(a.ordens(), (std::vector<int>{1, 2, 3}));  // ordered by CPF
    a.lista->exclui(a.lista->linhas()[1].id);
    EXPECT_EQ(a.ordens(), (std::vector<int>{1, 3}));
    const int64_t id = a.lista->linhas()[1].id;
    // This saves the row that is now second, under its own id. The save closes the gap, so the
    // order numbers read 1, 2 again.
    ASSERT_FALSE(a.ok(socio("98765432100", "MARIA"), id));
    EXPECT_EQ(a.ordens(), (std::vector<int>{1, 2}));
}

// Here 998 rows are written straight into the table, bypassing "&Ok", in one transaction. The
// 999th goes through ConfirmaLinha, reaches the limit, and the 1000th is refused.
TEST(ListaSocios, LimiteDe999Linhas) {
    AmbienteLista a("06");
    auto& db = a.p->banco->db();
    // A single prepared statement is reused: each row binds its values, executes, and resets the
    // statement for the next row.
    SQLite::Statement st(db, "INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF) VALUES (?, ?, ?, 'X')");
    SQLite::Transaction t(db);
    for (int i = 1; i <= 998; ++i) {
        st.bind(1, a.p->DeclaracaoAberta.In_Declaracao);
        st.bind(2, i);
        st.bind(3, std::to_string(i));
        st.exec();
        st.reset();
    }
    t.commit();
    // The list is reloaded, so it counts the rows written directly to the database.
    a.lista->carrega();
    EXPECT_TRUE(a.lista->podeIncluir());
    ASSERT_FALSE(a.ok(socio("12345678909")));
    EXPECT_EQ(a.lista->quantidade(), 999);
    EXPECT_FALSE(a.lista->podeIncluir());
    // The limit refusal carries only a text and no code, so the codigo helper returns that text.
    EXPECT_EQ(codigo(a.ok(socio("98765432100"))), "A ficha já tem 999 registros.");
    EXPECT_EQ(a.lista->quantidade(), 999);
}

TEST(ListaBensExterior, ChecksRotuloEPaises) {
    AmbienteLista a("05");
    const auto tipos = ItensTipoBem(*a.p->banco);
    std::string tipo;
    // The test takes the last type code in the table other than "0000"; a code of "0000" is
    // refused as a class rather than a type.
    for (const auto& t : tipos)
        if (t.codigo != "0000") tipo = t.codigo;
    ASSERT_FALSE(tipo.empty());
    auto bem = [&](const std::string& t, const std::string& pais, const std::string& desc, const char* v1,
                   const char* v2) {
        return CamposLinha{{"Co_Tipo_Bem", t}, {"Co_PAIS", pais}, {"No_Descricao", desc},
                           {"Va_AnoAnterior", v1}, {"Va_AnoCalendario", v2}};
    };
    const auto paises = ItensPaisAtivo(*a.p->banco);
    ASSERT_FALSE(paises.empty());
    // Country code "105" never appears among the countries offered for a foreign asset.
    for (const auto& p : paises) EXPECT_NE(p.codigo, "105");
    const std::string pais = paises[0].codigo;
    struct Caso {
        CamposLinha campos;
        const char* codigo;
        const char* campo;
    } casos[] = {
        {bem("", pais, "IMOVEL", "1", "1"), "001170", "Co_Tipo_Bem"},
        {bem(tipo, "", "IMOVEL", "1", "1"), "001180", "Co_PAIS"},
        {bem(tipo, "105", "IMOVEL", "1", "1"), "001180", "Co_PAIS"},  // Brazil is not in the list
        {bem(tipo, pais, "", "1", "1"), "001190", "No_Descricao"},
        {bem(tipo, pais, "AB", "1", "1"), "001200", "No_Descricao"},
        {bem(tipo, pais, "IMOVEL", "0", "0"), "001210", "Va_AnoAnterior"},
        {bem("9999", pais, "IMOVEL", "1", "0"), "001175", "Co_Tipo_Bem"},
        {bem("0000", pais, "IMOVEL", "1", "0"), "001175", "Co_Tipo_Bem"},  // a class is not a type
    };
    for (const auto& c : casos) {
        const auto r = a.ok(c.campos);
        EXPECT_EQ(codigo(r), c.codigo) << c.campos.at("Co_Tipo_Bem") << " " << c.campos.at("No_Descricao");
        if (r) {
            EXPECT_EQ(r->campo, c.campo);
        }
    }
    EXPECT_EQ(a.lista->quantidade(), 0);
    // The two saved rows are ordered by Va_AnoCalendario. Because 1000 is below 150000, CONTA
    // CORRENTE comes first. Values in list rows use a point as the decimal separator, as in
    // "2500.5".
    ASSERT_FALSE(a.ok(bem(tipo, pais, "APARTAMENTO EM LISBOA", "0", "150000")));
    ASSERT_FALSE(a.ok(bem(tipo, pais, "CONTA CORRENTE", "2500.5", "1000")));
    // ordered by the value at the end of the period; names taken from the code tables
    const auto& l = a.lista->linhas();
    EXPECT_EQ(l[0].texto("No_Descricao"), "CONTA CORRENTE");
    // The country name and the type's description are not typed. They come from the code tables,
    // so the second row's No_PAIS and No_Tipo_Bem match those tables.
    EXPECT_EQ(l[1].texto("No_PAIS"), paises[0].nome);
    EXPECT_EQ(l[1].texto("No_Tipo_Bem"), DescricaoTipoBem(*a.p->banco, tipo));
    EXPECT_EQ(a.ordens(), (std::vector<int>{1, 2}));
    // The totals add up the rows: 0 + 2500.5 gives 2.500,50, and 150000 + 1000 gives 151.000,00.
    EXPECT_EQ(FormataTotal(a.lista->total("Va_AnoAnterior")), "2.500,50");
    EXPECT_EQ(FormataTotal(a.lista->total("Va_AnoCalendario")), "151.000,00");
    // The type field also has its own check on leaving the field, which gives the same code as
    // "&Ok".
    EXPECT_EQ(codigo(CriticaCampoTipoAtivo(*a.p->banco, "9999")), "001175");
    EXPECT_EQ(codigo(CriticaCampoTipoAtivo(*a.p->banco, tipo)), "");
}

// A label of 35 characters or more keeps its first 35 characters and gains "...". The 41-character
// "AÇÕES " + 35 B's keeps six characters of prefix plus 29 B's.
TEST(ListaBensExterior, RotuloDoTipoCom35Caracteres) {
    const std::string d34(34, 'A'), d35(35, 'B');
    EXPECT_EQ(RotuloTipoAtivo(d34), d34);
    EXPECT_EQ(RotuloTipoAtivo(d35), d35 + "...");
    EXPECT_EQ(RotuloTipoAtivo("AÇÕES " + d35), "AÇÕES " + std::string(29, 'B') + "...");  // characters, not bytes
}

TEST(ListaCompensacoes, ChecksDoOk) {
    AmbienteLista a("08");
    auto comp = [](const char* mes, const char* valor, const char* tipo, const std::string& numero) {
        return CamposLinha{{"In_Mes", mes}, {"Va_Compensado_Debito", valor}, {"In_Tipo_Processo", tipo},
                           {"Nu_Processo", numero}};
    };
    struct Caso {
        CamposLinha campos;
        const char* codigo;
    } casos[] = {
        {comp("00", "10", "2", kDCompMarco), "001300"},
        {comp("03", "0", "2", kDCompMarco), "001310"},
        {comp("03", "10", "0", ""), "001320"},
        {comp("03", "10", "1", ""), "001350"},
        {comp("03", "10", "1", "123451234561215"), "001360"},
        {comp("03", "10", "1", "000000000000000"), "001360"},
        {comp("03", "10", "2", ""), "001330"},
        {comp("03", "10", "2", std::string(24, '0')), "001340"},
        {comp("03", "10", "2", "123451234500030723004029"), "001430"},  // 17th character "2"
        {comp("03", "10", "2", "123451234500030715004082"), "001440"},  // 18th character "5"
        {comp("04", "10", "2", kDCompMarco), "001410"},                 // April debt, March DComp
        {comp("03", "10", "2", kDCompMarco), ""},
    };
    // Every case refuses except the last, so exactly one row has been saved.
    for (const auto& c : casos) EXPECT_EQ(codigo(a.ok(c.campos)), c.codigo) << c.campos.at("Nu_Processo");
    EXPECT_EQ(a.lista->quantidade(), 1);
    // type 1: "00" + 15 digits is saved as the 15 digits, with the information 001420
    const auto r = ConfirmaLinha(*a.lista, a.ctx, comp("01", "5", "1", std::string("00") + kProcesso15), 0);
    ASSERT_FALSE(r.recusa);
    EXPECT_EQ(r.informacoes, std::vector<std::string>{"001420"});
    // indiceDoId turns the id of the saved row into its position in the list.
    const auto& linha = a.lista->linhas()[a.lista->indiceDoId(r.id)];
    EXPECT_EQ(linha.texto("Nu_Processo"), kProcesso15);
    EXPECT_EQ(a.ordens(), (std::vector<int>{1, 2}));  // January before March
    // The total adds the compensated values: 10 from March plus 5 from January gives 15,00.
    EXPECT_EQ(TextoTotal(TotalDaLista(*a.lista)), "Total Compensado :  15,00");
}

// These checks need no database; the context carries only the declaration year and the CNPJ.
// CriticaCampoNumero takes the form, the process type and the number.
TEST(ListaCompensacoes, NumeroPorTipoAoSairEFormatos) {
    ContextoLista ctx;
    ctx.anoDeclaracao = "2007";
    ctx.cnpj = "11222333000181";
    EXPECT_EQ(codigo(CriticaCampoNumero("08", "2", "1", ctx)), "001340");
    EXPECT_EQ(codigo(CriticaCampoNumero("08", "1", "1", ctx)), "001360");
    EXPECT_EQ(codigo(CriticaCampoNumero("08", "1", kProcesso15, ctx)), "");
    // On form 09, a 16-digit number of type 1 is refused with kProcessoInvalido, while the
    // 15-digit kProcesso15 passes on form 08.
    EXPECT_EQ(codigo(CriticaCampoNumero("09", "1", "1234567890123456", ctx)), kProcessoInvalido);
    // a court number as the file's reader takes it: letters and digits only
    EXPECT_EQ(codigo(CriticaCampoNumero("09", "1", "AB123A2007", ctx)), "");
    for (const char* numero : {"AB-123/2007", "2007.61.00", "AB 123"})
        EXPECT_EQ(codigo(CriticaCampoNumero("09", "1", numero, ctx)), kProcessoInvalido) << numero;

    // The expected outputs group 15 digits as 5.6/2-2, 17 digits as 5.6/4-2, and the 24-character
    // DComp in its own pattern. A number too short for the format gives an empty string, and the
    // free format returns its text as it is.
    EXPECT_EQ(FormataNumeroProcesso(kProcesso15, FormatoProcesso::Administrativo), "12345.123456/12-14");
    EXPECT_EQ(FormataNumeroProcesso("00107680012342082", FormatoProcesso::Administrativo), "00107.680012/3420-82");
    EXPECT_EQ(FormataNumeroProcesso(kDCompMarco, FormatoProcesso::DComp), "12345.12345.000307.1.3.00-4093");
    EXPECT_EQ(FormataNumeroProcesso("1234", FormatoProcesso::Administrativo), "");
    EXPECT_EQ(FormataNumeroProcesso("AB 12", FormatoProcesso::Livre), "AB 12");
    // a number kept when the type changes only when it fits the new format
    EXPECT_EQ(AjustaNumeroAoFormato(kProcesso15, FormatoProcesso::DComp), "");
    EXPECT_EQ(AjustaNumeroAoFormato(kDCompMarco, FormatoProcesso::DComp), kDCompMarco);
    // Moving to the free format keeps the last 15 characters of the 24-character DComp, meaning
    // everything after its first nine.
    EXPECT_EQ(AjustaNumeroAoFormato(kDCompMarco, FormatoProcesso::Livre), "500030713004093");
}

TEST(ListaSuspensas, ChecksDoOkEMotivo) {
    AmbienteLista a("09");
    auto susp = [](const char* motivo, const std::string& numero, const char* vara, const char* mun,
                   const char* uf) {
        return CamposLinha{{"In_Mes", "05"},  {"Va_Suspenso_Debito", "100"}, {"In_Motivo_Suspensao", motivo},
                           {"In_Tipo_Suspensao", "0"}, {"Nu_Processo", numero}, {"Nu_Vara", vara},
                           {"No_Municipio", mun}, {"Co_UF", uf}};
    };
    struct Caso {
        CamposLinha campos;
        const char* codigo;
        const char* campo;
    } casos[] = {
        {susp("0", "123", "1A VARA", "SAO PAULO", "SP"), "001450", "In_Motivo_Suspensao"},
        {susp("5", "", "", "", ""), "001460", "Nu_Processo"},
        {susp("1", "", "1A VARA", "SAO PAULO", "SP"), "001370", "Nu_Processo"},
        {susp("5", "123451234561215", "", "", ""), "001360", "Nu_Processo"},
        {susp("1", "1234567890123456", "1A VARA", "SAO PAULO", "SP"), kProcessoInvalido, "Nu_Processo"},
        {susp("1", "20076100", "", "SAO PAULO", "SP"), "001390", "Nu_Vara"},
        {susp("3", "20076100", "1A VARA", "", "SP"), "000280", "No_Municipio"},
        {susp("4", "20076100", "1A VARA", "SAO PAULO", ""), "001400", "Co_UF"},
        {susp("6", "20076100", "1A VARA", "SAO PAULO", "XX"), "000270", "Co_UF"},
    };
    // Each case expects both the code and the field that takes the focus; every case here is
    // refused.
    for (const auto& c : casos) {
        const auto r = a.ok(c.campos);
        EXPECT_EQ(codigo(r), c.codigo) << c.campos.at("In_Motivo_Suspensao") << " " << c.campos.at("Nu_Processo");
        if (r) {
            EXPECT_EQ(r->campo, c.campo);
        }
    }
    // The month and the value are checked on a row that is otherwise valid: month "00" is refused
    // first, and then a zero debit is refused.
    CamposLinha mes = susp("5", kProcesso15, "", "", "");
    mes["In_Mes"] = "00";
    EXPECT_EQ(codigo(a.ok(mes)), "001300");
    mes["In_Mes"] = "05";
    mes["Va_Suspenso_Debito"] = "0";
    EXPECT_EQ(codigo(a.ok(mes)), "001510");
    // Nothing refused above was stored.
    EXPECT_EQ(a.lista->quantidade(), 0);

    // motive 5 needs no court; the box is set by the motive; court fields of motive 5 are not kept
    ASSERT_FALSE(a.ok(susp("5", std::string("00") + kProcesso15, "1A VARA", "", "")));
    // A lowercase UF is accepted and stored in capitals, as the check on l[1] shows.
    ASSERT_FALSE(a.ok(susp("1", "20076100", "1A VARA", "SAO PAULO", "sp")));
    // The motive-5 row's "00" + 15 digits is stored as the 15 digits. Its In_Tipo_Suspensao
    // becomes "1" even though "0" was typed, and its court field is cleared.
    const auto& l = a.lista->linhas();
    EXPECT_EQ(l[0].texto("Nu_Processo"), kProcesso15);
    EXPECT_EQ(l[0].texto("In_Tipo_Suspensao"), "1");
    EXPECT_EQ(l[0].texto("Nu_Vara"), "");
    EXPECT_EQ(l[1].texto("In_Tipo_Suspensao"), "0");
    EXPECT_EQ(l[1].texto("Co_UF"), "SP");
    // The UF field's own check returns 999992 for "XX", while "&Ok" on the same value returns
    // 000270.
    EXPECT_EQ(codigo(CriticaCampoUF(*a.p->banco, "XX")), "999992");
    EXPECT_EQ(codigo(CriticaCampoUF(*a.p->banco, "rj")), "");
}

// AcertaMotivoSuspensao derives the state of the form's controls from the motive. The table covers
// whether the deposit box is checked and enabled and whether the court field is enabled. The
// number field stays enabled in every case.
TEST(ListaSuspensas, AcertaMotivoSuspensao) {
    struct Caso {
        const char* motivo;
        bool adicionando, deposito, depositoHabilitado, vara;
    } casos[] = {
        {"0", true, false, false, false}, {"2", true, true, false, true}, {"5", true, true, false, false},
        {"1", true, false, true, true},   {"1", false, true, true, true},  {"", true, false, false, false},
    };
    for (const auto& c : casos) {
        const EstadoMotivo e = AcertaMotivoSuspensao(c.motivo, c.adicionando, false, true);
        EXPECT_EQ(e.deposito, c.deposito) << c.motivo << c.adicionando;
        EXPECT_EQ(e.depositoHabilitado, c.depositoHabilitado) << c.motivo;
        EXPECT_EQ(e.varaHabilitada, c.vara) << c.motivo;
        EXPECT_TRUE(e.numeroHabilitado);
    }
    // With the third argument true, the deposit box is not enabled even for motive 1.
    EXPECT_FALSE(AcertaMotivoSuspensao("1", false, true, true).depositoHabilitado);  // browsing
}
