{
  "ColorGrading": {"gradingMode": "LowDefinitionRange", "temperature": 10, "saturation": 8, "contrast": 6},
  "Vignette": {"intensity": 0.25, "smoothness": 0.5},
  "CustomBloom": {"intensity": 20, "threshold": 0.93, "softKnee": 0.05, "diffusion": 6},
  "CustomFog": {"color": "#e9b4a8", "heightDensity": 0.012, "heightStart": 0, "heightEnd": 3.5}
}
