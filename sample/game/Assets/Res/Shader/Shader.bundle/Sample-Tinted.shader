@shader Sample/Tinted
@property _MainTex texture white
@property _Color color 1 1 1 1

@fragment
void main() { fragColor = texture(_MainTex, vUV) * _Color; }
