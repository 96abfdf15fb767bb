#!/usr/bin/env bash
# velt2008-cli cadastro: the registration fields of forms 02 and 03 written and
# shown through the field rules; refusals exit 1 and leave the row as it was;
# a new declaration filled from the command line verifies and is written.
source "$(dirname "$0")/apoio/comum.sh"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
C=11222333000181

v nova --cnpj $C --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova" 0 "$?"
K=$(sql "SELECT In_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = '$C'")

# a new declaration: the errors of forms 02 and 03 are there
out=$(v verificar --cnpj $C 2>/dev/null)
contem "pendências antes: nome" "$out" "Informe o nome empresarial da pessoa jurídica."

# company data: the state in lower case becomes upper case, the municipality by name,
# the masked fields with or without their separators
out=$(v cadastro --cnpj $C \
  --campo No_Nome_Empresarial --valor "CONFECÇÕES AÇÚCAR & CIA LTDA" \
  --campo Co_Natureza_Juridica --valor 206-2 \
  --campo Co_Tipo_Logradouro --valor RUA \
  --campo No_Logradouro --valor "DAS FLORES" \
  --campo Nu_Numero --valor 100 \
  --campo No_Bairro --valor CENTRO \
  --campo Co_Municipio --valor "SAO PAULO" \
  --campo co_uf_logradouro --valor sp \
  --campo Nu_CEP_UF_Logradouro --valor 01001-000 \
  --campo Nu_DDD_Logradouro --valor 11 \
  --campo Nu_Telefone --valor 32223333 \
  --campo No_Email --valor contato@exemplo.com.br 2>"$tmp/err"); rc=$?
confere "ficha 02: saída" 0 "$rc"
confere "ficha 02: sem mensagens" "" "$(cat "$tmp/err")"
contem "ficha 02: UF" "$out" "Co_UF_Logradouro: SP"
contem "ficha 02: município pelo nome" "$out" "Co_Municipio: 7107"
confere "ficha 02: gravada" "CONFECÇÕES AÇÚCAR & CIA LTDA|2062|SP|7107|01001000" \
  "$(sql "SELECT No_Nome_Empresarial, Co_Natureza_Juridica, Co_UF_Logradouro, Co_Municipio, Nu_CEP_UF_Logradouro
          FROM DECLARACAO WHERE In_Declaracao = $K")"

# representative and accountable person; a changed representative CPF is announced
out=$(v cadastro --declaracao "$K" \
  --campo No_Representante --valor "JOSÉ DA SILVA" \
  --campo Nu_CPF_Representante --valor 111.444.777-35 \
  --campo Nu_DDD_Telefone_Representante --valor 11 \
  --campo Nu_Telefone_Representante --valor 32224444 \
  --campo No_Responsavel --valor "MARIA O'HARA" \
  --campo Nu_CPF_Responsavel --valor 52998224725 \
  --campo Nu_CRC_Responsavel --valor 1SP123456/O-5 \
  --campo Co_UF_CRC_Responsavel --valor sp \
  --campo Nu_DDD_Telefone_Responsavel --valor 11 \
  --campo Nu_Telefone_Responsavel --valor 32225555 2>"$tmp/err"); rc=$?
confere "ficha 03: saída" 0 "$rc"
contem "ficha 03: CPF alterado" "$(cat "$tmp/err")" "000470: O CPF do representante"
confere "ficha 03: gravada" "JOSÉ DA SILVA|11144477735|MARIA O'HARA|SP" \
  "$(sql "SELECT No_Representante, Nu_CPF_Representante, No_Responsavel, Co_UF_CRC_Responsavel
          FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = $K")"

# refusals: the message, exit 1, and nothing of the call is written
antes=$(sql "SELECT * FROM DECLARACAO WHERE In_Declaracao = $K; SELECT * FROM REPRESENTANTE_RESPONSAVEL")
recusa() {  # nome código-ou-texto campo valor [campo valor...]
  local nome=$1 esperado=$2; shift 2
  local args=() err rc
  while [ $# -gt 0 ]; do args+=(--campo "$1" --valor "$2"); shift 2; done
  err=$(v cadastro --declaracao "$K" --campo No_Bairro --valor "OUTRO BAIRRO" "${args[@]}" 2>&1 >/dev/null); rc=$?
  confere "$nome: saída" 1 "$rc"
  contem "$nome: mensagem" "$err" "$esperado"
}
recusa "UF inexistente" "000270:" Co_UF_Logradouro ZZ
recusa "UF da caixa postal" "000270:" Co_UF_Caixa_Postal xx
recusa "UF do CRC" "000270:" Co_UF_CRC_Responsavel "1A"
recusa "natureza inexistente" "000200:" Co_Natureza_Juridica 9999
recusa "município de outra UF" "000280:" Co_Municipio 0770
recusa "CPF de onze zeros" "000490:" Nu_CPF_Representante 00000000000
recusa "CPF do responsável" "000490:" Nu_CPF_Responsavel 52998224724
recusa "vírgula no e-mail" 'O caractere "," não é aceito no campo "Correio Eletrônico".' No_Email "a,b@c.com"
recusa "asterisco no nome" 'O caractere "*" não é aceito' No_Nome_Empresarial "A*B"
recusa "sublinhado no nome" 'O caractere "_" não é aceito' No_Representante "A_B"
recusa "ponto no telefone" 'O caractere "." não é aceito' Nu_Telefone "3222.3333"
recusa "branco no telefone" 'O caractere " " não é aceito no campo "Telefone"' Nu_Telefone "1234 567"
recusa "branco na caixa postal" 'O caractere " " não é aceito' Nu_Caixa_Postal "12 34"
recusa "10 000 caracteres" 'aceita no máximo 150 caracteres' No_Nome_Empresarial "$(head -c 10000 /dev/zero | tr '\0' A)"
recusa "caractere de controle" 'O caractere de código 9 não é aceito' No_Logradouro "$(printf 'RUA\tA')"
recusa "quebra de linha" 'O caractere de código 10 não é aceito' No_Complemento "$(printf 'A\nB')"
confere "recusas: nada gravado" "$antes" \
  "$(sql "SELECT * FROM DECLARACAO WHERE In_Declaracao = $K; SELECT * FROM REPRESENTANTE_RESPONSAVEL")"

# hostile but acceptable texts are stored as given
injecao="'; DROP TABLE DECLARACAO; --"
v cadastro --declaracao "$K" --campo No_Complemento --valor "$injecao" --campo No_Email_Representante \
  --valor "jose @exemplo.com.br" >/dev/null 2>&1
confere "injeção: saída" 0 "$?"
confere "injeção: guardada" "$injecao" "$(sql "SELECT No_Complemento FROM DECLARACAO WHERE In_Declaracao = $K")"
confere "injeção: tabela intacta" 1 "$(sql "SELECT Count(*) FROM DECLARACAO")"
v cadastro --declaracao "$K" --campo No_Complemento --valor "" --campo No_Email_Representante --valor "" >/dev/null 2>&1
confere "valor vazio apaga" "|" "$(sql "SELECT r.No_Email_Representante || '|' || d.No_Complemento FROM DECLARACAO d
  JOIN REPRESENTANTE_RESPONSAVEL r USING (In_Declaracao) WHERE In_Declaracao = $K")"

# showing the fields
out=$(v cadastro --cnpj $C --mostrar)
contem "mostrar: título" "$out" "Ficha 02 - Dados Cadastrais"
contem "mostrar: natureza" "$out" "Co_Natureza_Juridica (Código da Natureza Jurídica): 2062 - Sociedade Empresária Limitada"
contem "mostrar: município" "$out" "Co_Municipio (Município): 7107 - SAO PAULO"
contem "mostrar: representante" "$out" "No_Representante (Nome do Representante): JOSÉ DA SILVA"
json=$(v --json cadastro --cnpj $C --mostrar)
contem "mostrar json" "$json" '{"ficha":"02","campo":"Co_UF_Logradouro","legenda":"UF","valor":"SP"}'
contem "mostrar json: aspas" "$json" "\"valor\":\"MARIA O'HARA\""

# usage
v cadastro --cnpj $C --campo Nu_Inexistente --valor 1 >/dev/null 2>&1; confere "campo desconhecido" 2 "$?"
v cadastro --cnpj $C --campo "No_Nome_Empresarial; DROP TABLE DECLARACAO" --valor 1 >/dev/null 2>&1
confere "nome de campo hostil" 2 "$?"
v cadastro --cnpj $C --campo No_Bairro >/dev/null 2>&1; confere "campo sem valor" 2 "$?"
v cadastro --cnpj $C >/dev/null 2>&1; confere "nada a fazer" 2 "$?"

# the road: forms 01 to 03 have no error left; one partner and six months of revenue
json=$(v --json verificar --cnpj $C 2>/dev/null)
confere "pendências das fichas 01 a 03" "" "$(printf '%s' "$json" | grep -o '"ficha":"0[123]"')"
v linha --cnpj $C --ficha 06 --incluir --campo cpf --valor 11144477735 --campo nome --valor 'JOSÉ DA SILVA' \
  --campo percentual --valor 100 >/dev/null 2>&1
confere "sócio pela linha" 0 "$?"
for m in 1 2 3 4 5 6; do
  v ficha --cnpj $C --ficha 04A --linha 01 --valor 10.000,00 --mes $m >/dev/null 2>&1 || echo "FALHOU: mês $m"
done
json=$(v --json verificar --cnpj $C 2>/dev/null); rc=$?
confere "verificar: sem erros" 0 "$rc"
contem "verificar: total" "$json" '"totalErros":0'
out=$(v gravar --cnpj $C 2>/dev/null); rc=$?
confere "gravar: saída" 0 "$rc"
confere "gravar: arquivo" "sim" "$([ -f "$out" ] && echo sim || echo não)"
confere "validar" "Arquivo válido." "$(v validar "$out" 2>/dev/null)"

fim
