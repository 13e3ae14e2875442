<< Composant Korvalin >>
¤#Version¤
8·3·
Atelier Vardo·Vorelis·
Version 8.3·
¤#Autre¤
762·762·
0·3·0·100···Abr.·0····0·0·1·0·
Nom·762·812·1·0·Arial·300·0·0·0·0·
Valeur·762·1112·1·0·Arial·300·0·0·0·0·
·762·1412·0·0·Arial·300·0·0·0·0·
·762·1712·0·0·Arial·300·0·0·0·0·
¤#FIN¤
