#!/usr/bin/env bash
# velt2008-cli painel and lote over a folder where some declarations are
# complete and some are not: the rows, the summary per declaration, the exit
# code, and a run killed midway that leaves nothing half-done.
source "$(dirname "$0")/apoio/comum.sh"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
gravadas="$tmp/p/Declaracoes Gravadas"

# a CNPJ with its check digits from a 12-digit base
cnpj() {
  local b=$1 s=0 i d1 d2 p1=(5 4 3 2 9 8 7 6 5 4 3 2) p2=(6 5 4 3 2 9 8 7 6 5 4 3 2)
  for ((i = 0; i < 12; i++)); do s=$((s + ${b:i:1} * p1[i])); done
  d1=$((s % 11 < 2 ? 0 : 11 - s % 11)); b=$b$d1; s=0
  for ((i = 0; i < 13; i++)); do s=$((s + ${b:i:1} * p2[i])); done
  d2=$((s % 11 < 2 ? 0 : 11 - s % 11)); echo "$b$d2"
}

v inicializar >/dev/null 2>&1
completas=()
for i in 1 2 3 4 5 6 7 8; do
  c=$(cnpj "5566677700$(printf %02d "$i")")
  insere_gravavel "$tmp/p/VELT2008.mdb" "$i" "$c" "EMPRESA COMPLETA $i LTDA"
  completas+=("$c")
done
incompleta=$(cnpj 114447770001)
v nova --cnpj "$incompleta" --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova incompleta" 0 "$?"

# the view: every declaration, none verified yet
out=$(v painel); rc=$?
confere "painel: saída" 0 "$rc"
confere "painel: linhas" 10 "$(wc -l <<<"$out")"
confere "painel: não verificadas" 9 "$(grep -c 'Não verificada' <<<"$out")"
contem "painel: cabeçalho" "$(head -1 <<<"$out")" "Declaração	CNPJ	Nome Empresarial	Tipo"
confere "painel: csv" 10 "$(v painel --csv | grep -c $'\r$')"
json=$(v --json painel)
contem "painel: json" "$json" '"verificacao":"nao_verificada","erros":null'
err=$(v --json painel --csv 2>&1 >/dev/null); rc=$?
confere "painel: --json com --csv" 2 "$rc"

# writing all: the incomplete one is refused with its message, the others written
out=$(v lote gravar 2>"$tmp/err"); rc=$?
confere "gravar: saída" 1 "$rc"
confere "gravar: feitas" 8 "$(grep -c '	Feita	' <<<"$out")"
recusa=$(grep '	Recusada	' <<<"$out")
contem "gravar: recusada" "$recusa" "$(sed 's/^\(..\)\(...\)\(...\)\(....\)/\1.\2.\3\/\4-/' <<<"$incompleta")"
contem "gravar: mensagem" "$recusa" "apresenta erros que impedem a gravação"
contem "gravar: total" "$out" "Feitas: 8 de 9"
confere "gravar: arquivos" 8 "$(find "$gravadas" -name '*.DEC' | wc -l)"
out=$(v painel)
confere "painel: gravadas" 8 "$(grep -c 'Declaracoes Gravadas' <<<"$out")"
contem "painel: erros da incompleta" "$(grep "EMPRESA" -v <<<"$out" | tail -1)" " erros, 0 avisos"

# only the CNPJs named; all complete: exit 0
out=$(v lote verificar --cnpj "${completas[0]},${completas[1]}"); rc=$?
confere "verificar --cnpj: saída" 0 "$rc"
confere "verificar --cnpj: linhas" 2 "$(grep -c '	Feita	Sem pendências.' <<<"$out")"
err=$(v lote verificar --cnpj 00000000000000 2>&1 >/dev/null); rc=$?
confere "verificar CNPJ ausente: saída" 1 "$rc"
contem "verificar CNPJ ausente: mensagem" "$err" "Nenhuma declaração do CNPJ"

# backups of two declarations into a folder
out=$(v lote copia --destino "$tmp/copias" --cnpj "${completas[2]},$incompleta"); rc=$?
confere "copia: saída" 0 "$rc"
confere "copia: arquivos" 2 "$(find "$tmp/copias" -type f | wc -l)"
confere "painel: copiadas" 2 "$(v --json painel | grep -o '"dataCopia":"' | wc -l)"
err=$(v lote copia 2>&1 >/dev/null); rc=$?
confere "copia sem --destino: saída" 2 "$rc"

# an edit makes the verification stale, never current
sql "UPDATE DECLARACAO SET No_Email = 'outro@exemplo.com.br' WHERE In_Declaracao = 1"
contem "editada: desatualizada" "$(v painel | grep '^1	')" "Desatualizada"
v painel --atualizar >/dev/null 2>&1
contem "atualizada" "$(v painel | grep '^1	')" "Sem pendências"

# importing a folder: each file reported
mkdir -p "$tmp/imp"
cp "$VELT_FONTE/tests/core/import/arquivos/completa.txt" "$tmp/imp/"
echo "nada disso" > "$tmp/imp/lixo.txt"
out=$(v --sim lote importar "$tmp/imp" 2>/dev/null); rc=$?
confere "importar: saída" 1 "$rc"
contem "importar: feita" "$out" "completa.txt	Feita	Declaração importada: "
contem "importar: recusada" "$out" "lixo.txt	Recusada	"

# killed midway: every file written is whole and valid, the database is sound,
# and the next run completes the rest
if [ "${VELT_COM_PDF:-ON}" = ON ]; then
  out=$(v lote imprimir --pasta-pdf "$tmp/pdf" --cnpj "${completas[0]}"); rc=$?
  confere "imprimir: saída" 0 "$rc"
  confere "imprimir: pdf" 1 "$(find "$tmp/pdf" -name '*.pdf' | wc -l)"
fi
for espera in 0.3 0.8 1.5; do
  rm -rf "$gravadas"
  "$CLI" --pasta "$tmp/p" lote gravar >/dev/null 2>&1 &
  pid=$!
  sleep "$espera"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  invalidos=0
  while IFS= read -r -d '' f; do
    v validar "$f" >/dev/null 2>&1 || invalidos=$((invalidos + 1))
  done < <(find "$gravadas" -name '*.DEC' -print0 2>/dev/null)
  confere "morto aos ${espera}s: arquivos válidos" 0 "$invalidos"
  confere "morto aos ${espera}s: banco" "ok" "$(sql 'PRAGMA integrity_check')"
  out=$(v --sim lote gravar 2>/dev/null); rc=$?
  confere "depois de morto aos ${espera}s: saída" 1 "$rc"
  confere "depois de morto aos ${espera}s: feitas" 8 "$(grep -c '	Feita	' <<<"$out")"
  confere "depois de morto aos ${espera}s: operações" 0 "$(sql 'SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao <> 0')"
  confere "depois de morto aos ${espera}s: sobras" 0 "$(find "$gravadas" -name '*.tmp' | wc -l)"
done

fim
